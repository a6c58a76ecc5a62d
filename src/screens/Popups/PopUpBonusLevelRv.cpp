/*
 * Settles the choice a player gets before a bonus level. A watched video closes the pop-up and
 * then calls the stored callback; a refusal closes it and restarts into the level after.
 * PreparePanel has to run before Open, because it drops the pending timer with which Open brings
 * the no-thanks button back.
 */
#include "screens/Popups/PopUpBonusLevelRv.h"

#include "framework/Data/CommonData.h"
#include "framework/Data/Persistence.h"
#include "framework/Init/GameSystems.h"
#include "framework/Levels/LevelSystem.h"
#include "screens/Results/LevelResultSeams.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::PopUpBonusLevelRv, "vantry.Game.UI.PopUpBonusLevelRv");

namespace vantry::Game::UI {

using Gameplay::Fx::FxEventTypes;
using ProjectInitializer::Init::GameSystems;

void PopUpBonusLevelRv::PreparePanel(std::function<void()> callback) {
  bonusLevelRvWatchedCallback = std::move(callback);
  ToggleNoThanksButton(false, 0.0f);
  SetRvButtonInteractable(true);
}

void PopUpBonusLevelRv::OnRvButtonPressed() {
  if (!isOpen) return;
  LevelResults::InvokeFx(FxEventTypes::UINextButton);
  Haptic();
  ShowRewardedVideo(kRewardedType, [this](bool watched) { OnRewardedVideoResult(watched); });
}

void PopUpBonusLevelRv::OnRewardedVideoResult(bool watched) {
  if (!watched) {
    // The pop-up stays open after an unfinished video, so the player can try again or refuse.
    RefreshRvButton();
    return;
  }
  SetRvButtonInteractable(false);
  ToggleNoThanksButton(false, 0.0f);
  // Goes before Close, which writes the result to its trace line and clears it.
  SetCloseResult("video watched");
  Close(true);
  if (bonusLevelRvWatchedCallback) bonusLevelRvWatchedCallback();
}

void PopUpBonusLevelRv::OnNoThanksButtonPressed() {
  if (!isOpen) return;
  LevelResults::InvokeFx(FxEventTypes::UI_CloseWindow);
  Haptic();
  SetRvButtonInteractable(false);
  SetCloseResult("no thanks");
  Close(true);
  LoadNextLevel();
}

void PopUpBonusLevelRv::LoadNextLevel() {
  // Stored before the restart: at level index 10 it is 11 that the restart has to find.
  Commons::Data::Persistence::Instance().SetData<int32_t>(Commons::Data::CommonData::LevelIndex, LevelResults::LevelIndex() + 1);
  if (GameSystems::LevelSystem) GameSystems::LevelSystem->RestartLevel(true);
}

}  // namespace vantry::Game::UI
