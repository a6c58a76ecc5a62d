// The coins picked up in the running level, shown once the rider is launched; every new count
// replays its authored punch.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenAnimationComponent.h"
#include "engine/ui/Text.h"

namespace vantry::Game::UI {

class CurrencyCollectedInLevelDisplayUI : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("currencyAmountTxt", &CurrencyCollectedInLevelDisplayUI::currencyAmountTxt);
    f.Field("collectTween", &CurrencyCollectedInLevelDisplayUI::collectTween);
  }

  void OnStart() override;
  void OnDestroyed() override;
  void Initialize();
  void Show();
  void Hide();

 private:
  void UpdateAmount(int amount);

  engine::Ref<engine::Text> currencyAmountTxt;
  engine::Ref<engine::TweenAnimationComponent> collectTween;
  bool isInitialized = false;
};

}  // namespace vantry::Game::UI
