// The remaining magnet time ("12 s"), visible while a magnet runs and is not paused.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace vantry::Game::UI {

class MagnetTimerUI : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("timerTxt", &MagnetTimerUI::timerTxt);
  }

  void Initialize();
  void OnDestroyed() override;

 private:
  void OnTimerUpdated(float remaining);
  void OnActiveStateChanged(bool enabled);
  void OnPauseStateChanged(bool paused);

  engine::Ref<engine::Text> timerTxt;
  bool isInitialized = false;
};

}  // namespace vantry::Game::UI
