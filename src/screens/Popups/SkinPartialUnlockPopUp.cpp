/*
 * Lets the player claim a fully unlocked skin by watching a video, or turn it down. Setup stores
 * the state that both buttons consult, and the video's result comes back through
 * OnRewardedVideoResult. Claiming and refusing both close the pop-up first and then raise
 * OnPartialSkinPopupClosed, so a listener that moves on to the next level finds it already closed.
 */
#include "screens/Popups/SkinPartialUnlockPopUp.h"

#include "gameplay/UI/UiIcon.h"
#include "framework/Init/GameSystems.h"
#include "store/StoreSystem.h"
#include "screens/Results/LevelResultSeams.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::SkinPartialUnlockPopUp, "vantry.Game.UI.SkinPartialUnlockPopUp");

namespace vantry::Game::UI {

using Gameplay::Fx::FxEventTypes;
using ProjectInitializer::Init::GameSystems;

void SkinPartialUnlockPopUp::Setup(std::optional<PartialProductUnlockState> state) {
  partialProductState = std::move(state);
  ToggleNoThanksButton(false, 0.0f);
  SetRvButtonInteractable(true);
  if (partialProductState) SetIconSprite(skinIcon.Get(), partialProductState->Icon(), "SkinPartialUnlockPopUp");
}

void SkinPartialUnlockPopUp::OnRvButtonPressed() {
  if (!isOpen) return;
  // With no state there is no skin to win, so the button goes off and no video is requested.
  if (!partialProductState) {
    SetRvButtonInteractable(false);
    return;
  }
  LevelResults::InvokeFx(FxEventTypes::UINextButton);
  Haptic();
  ShowRewardedVideo(kRewardedType, [this](bool watched) { OnRewardedVideoResult(watched); });
}

void SkinPartialUnlockPopUp::OnRewardedVideoResult(bool watched) {
  // An unfinished video leaves the pop-up open with its state kept, so the player can still try
  // again or refuse.
  if (!watched) {
    RefreshRvButton();
    return;
  }
  SetRvButtonInteractable(false);
  ToggleNoThanksButton(false, 0.0f);
  if (Commons::Store::StoreSystem* store = ReadyStore()) {
    // The request names no product, so it goes out before the store's partial state is reset.
    store->RequestPartialSkinUnlock();
    store->ResetPartialSkinState(false);
  }
  LevelResults::InvokeFx(FxEventTypes::UI_NewProductUnlocked);
  SetCloseResult("video watched, skin claimed");
  Close(true);
  OnPartialSkinPopupClosed.Raise(true);
}

void SkinPartialUnlockPopUp::OnNoThanksButtonPressed() {
  if (!isOpen) return;
  Commons::Store::StoreSystem* store = ReadyStore();
  // A state below 100 % is left alone: at 0.8 the progress survives the refusal, at 1.0 or with no
  // state the store resets it.
  if ((!partialProductState || partialProductState->Perc() >= 1.0f) && store != nullptr) {
    store->ResetPartialSkinState(true);
  }
  LevelResults::InvokeFx(FxEventTypes::UINextButton);
  Haptic();
  SetRvButtonInteractable(false);
  SetCloseResult("no thanks");
  Close(true);
  OnPartialSkinPopupClosed.Raise(false);
}

}  // namespace vantry::Game::UI
