// The level failure screen: on a failed level it shows (after an interstitial unless that comes
// when the player leaves) and waits for the restart button, which restarts the same level,
// through the chest room when it is on. Created by the panel window from "LevelFailurePanel" and
// stacked while open.
#pragma once
#include "screens/UI/Panel.h"

namespace vantry::Game::UI {

class LevelFailurePanel : public ProjectInitializer::UI::Panel {
 public:
  // Base initialisation; listens to the level results.
  void Initialize(Panel* previous, ProjectInitializer::UI::IWindow* window) override;
  void OnDestroyed() override;

  void LevelResulted(int level, bool success);
  // Bound to the restart button.
  void RestartButtonPressed();
  void RestartLevel();

 private:
  bool subscribed = false;
};

}  // namespace vantry::Game::UI
