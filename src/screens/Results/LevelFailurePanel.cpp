/*
 * Opens the failure screen when a level is lost and restarts the level when the player asks.
 * LevelResulted leads to Open; RestartButtonPressed leads to RestartLevel, either directly or as
 * the callback given to the chest room. The fsAfterNoThanks switch decides which end of this path
 * shows the interstitial, so one failure asks for it on opening or on leaving, not both.
 */
#include "screens/Results/LevelFailurePanel.h"

#include "engine/ui/UiMethods.h"
#include "framework/Init/GameSystems.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/Levels/LevelSystem.h"
#include "screens/Results/LevelResultSeams.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::LevelFailurePanel, "vantry.Game.UI.LevelFailurePanel");

namespace vantry::Game::UI {

namespace {

// Runs during static initialisation, so the button's handler can be found by its name before a
// panel exists.
[[maybe_unused]] const bool kMethods = [] {
  engine::UiMethods::Register<LevelFailurePanel>("RestartButtonPressed", &LevelFailurePanel::RestartButtonPressed);
  return true;
}();

using Commons::Levels::LevelEvents;
using ProjectInitializer::Init::GameSystems;

}  // namespace

void LevelFailurePanel::Initialize(Panel* previous, ProjectInitializer::UI::IWindow* window) {
  Panel::Initialize(previous, window);
  LevelEvents::OnLevelResulted.Subscribe<&LevelFailurePanel::LevelResulted>(this);
  subscribed = true;
}

void LevelFailurePanel::OnDestroyed() {
  // Guards against a panel destroyed without having been initialised, and keeps a second call from
  // unsubscribing twice.
  if (subscribed) LevelEvents::OnLevelResulted.Unsubscribe<&LevelFailurePanel::LevelResulted>(this);
  subscribed = false;
  Panel::OnDestroyed();
}

void LevelFailurePanel::LevelResulted(int level, bool success) {
  if (success) return;
  // The index counts from zero and the ad call gets one more: index 4 is reported as 5.
  if (!LevelResults::AbSwitch("fsAfterNoThanks")) LevelResults::ShowInterstitial(level + 1, "Level_Failed");
  Open();
}

void LevelFailurePanel::RestartButtonPressed() {
  if (!LevelResults::AbSwitch("chestroomEnabled")) {
    RestartLevel();
    return;
  }
  const LevelResultSeams& seams = LevelResultSeams::Get();
  LevelResults::CallIfSet(seams.playerMovementStopRequest);
  // The chest room may close after this panel has gone, so the callback checks a Ref before
  // restarting.
  auto restart = [self = engine::Ref<LevelFailurePanel>(this)] {
    if (LevelFailurePanel* panel = self.Get()) panel->RestartLevel();
  };
  LevelResults::TryOpenChestRoom(std::move(restart));
}

void LevelFailurePanel::RestartLevel() {
  if (LevelResults::AbSwitch("fsAfterNoThanks")) {
    LevelResults::ShowInterstitial(LevelResults::LevelIndex() + 1, "Level_Failed");
  }
  LevelResults::InvokeFx(Gameplay::Fx::FxEventTypes::UIRetryButton);
  LevelResults::HapticImpactMedium();
  if (GameSystems::LevelSystem) GameSystems::LevelSystem->RestartLevel(true);
  Close();
}

}  // namespace vantry::Game::UI
