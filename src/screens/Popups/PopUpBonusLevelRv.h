// The level HUD's pop-up on a bonus level: watch a rewarded video to play the bonus level, or say
// no thanks to skip it for the next level.
#pragma once
#include <functional>

#include "screens/Popups/RvPopupPanel.h"

namespace vantry::Game::UI {

class PopUpBonusLevelRv : public RvPopupPanel {
 public:
  static constexpr const char* kRewardedType = "RV_BonusLevelStart";

  template <class F>
  static void Describe(F& f) {
    RvPopupPanel::Describe(f);
  }

  PopUpBonusLevelRv() { noThanksButtonEnableDelay = 3.0f; }

  // Keeps the callback (called once the video was watched); no-thanks hidden, video button on.
  void PreparePanel(std::function<void()> bonusLevelRvWatchedCallback);
  // Writes the next level's index and restarts into it, so the bonus level is skipped.
  void LoadNextLevel();

  void OnRvButtonPressed() override;
  void OnNoThanksButtonPressed() override;

 private:
  void OnRewardedVideoResult(bool watched);

  std::function<void()> bonusLevelRvWatchedCallback;
};

}  // namespace vantry::Game::UI
