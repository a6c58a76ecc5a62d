// "+N%" with its caption when the level-end boost is applied.
#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "screens/Feedback/PopUpMultiTextFeedbackUI.h"

namespace vantry::Game::UI {

class LevelEndBoostUI : public PopUpMultiTextFeedbackUI {
 public:
  template <class F>
  static void Describe(F& f) {
    PopUpMultiTextFeedbackUI::Describe(f);
    f.Field("boostPercentText", &LevelEndBoostUI::boostPercentText);
  }

  // The texts' initialisation, then listens to the boost.
  void Initialize() override;
  void OnDestroyed() override;

  // "+{0}%" with the boost x 100 (in single precision) rounded half to even.
  static std::string BoostText(float additionalBoostPercent);

  engine::Ref<engine::Text> boostPercentText;

 private:
  void OnLevelEndBoostApplied(float additionalBoostPercent);
  bool subscribed = false;
};

}  // namespace vantry::Game::UI
