// The text that pops in when fever mode starts.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "screens/Feedback/PopUpSingleTextFeedbackUI.h"

namespace vantry::Game::UI {

class FeverModeUI : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("feverModeStartedFeedbackUI", &FeverModeUI::feverModeStartedFeedbackUI);
  }

  void Initialize();
  void PrepareForLevel();
  void OnDestroyed() override;

  // May be unset: each use checks it first, and without a popup the event shows nothing.
  engine::Ref<PopUpSingleTextFeedbackUI> feverModeStartedFeedbackUI;

 private:
  // The duration comes with the event; the handler leaves it unused.
  void OnFeverModeStarted(float duration);
  bool subscribed = false;
};

}  // namespace vantry::Game::UI
