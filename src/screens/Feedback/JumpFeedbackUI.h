// "GOOD" and "PERFECT" when the rider jumps off a rail well; both vanish when fever mode starts.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/Gameplay/GameplayEvents/JumpType.h"
#include "screens/Feedback/PopUpSingleTextFeedbackUI.h"

namespace vantry::Game::UI {

class JumpFeedbackUI : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("perfectJumpFeedbackUI", &JumpFeedbackUI::perfectJumpFeedbackUI);
    f.Field("goodJumpFeedbackUI", &JumpFeedbackUI::goodJumpFeedbackUI);
  }

  void Initialize();
  void PrepareForLevel();
  void OnDestroyed() override;

  engine::Ref<PopUpSingleTextFeedbackUI> perfectJumpFeedbackUI;
  engine::Ref<PopUpSingleTextFeedbackUI> goodJumpFeedbackUI;

 private:
  void OnPlayerJumpedOffRail(Gameplay::Player::JumpType jumpType);
  void OnFeverModeStarted(float duration);
  bool subscribed = false;
};

}  // namespace vantry::Game::UI
