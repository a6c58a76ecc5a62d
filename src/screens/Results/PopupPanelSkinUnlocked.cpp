/*
 * Keeps one chosen skin, shows its icon and, when asked, sends it to the store to be unlocked and
 * made active. Setup has to come first: TryUnlockSelectedSkin acts on the skin kept there and
 * returns false without one. Opening and closing switch the object and isOpen together and leave
 * the kept skin in place.
 */
#include "screens/Results/PopupPanelSkinUnlocked.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiAssets.h"
#include "engine/ui/UiMethods.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::PopupPanelSkinUnlocked, "vantry.Game.UI.PopupPanelSkinUnlocked");

namespace vantry::Game::UI {

namespace {

[[maybe_unused]] const bool kMethods = [] {
  engine::UiMethods::Register<PopupPanelSkinUnlocked>("Close", &PopupPanelSkinUnlocked::Close);
  return true;
}();

using LevelResults::CallIfSet;

}  // namespace

void PopupPanelSkinUnlocked::Setup(std::optional<LockedSkin> selectedSkin) {
  selectedSkinData = std::move(selectedSkin);
  // With no skin, or a skin without an icon path, the image keeps the sprite it had.
  if (selectedSkinData && !selectedSkinData->icon.empty()) {
    if (engine::Image* icon = skinIcon.Get()) icon->sprite = engine::UiAssets::LoadSprite(selectedSkinData->icon);
  }
}

bool PopupPanelSkinUnlocked::TryUnlockSelectedSkin() {
  if (!selectedSkinData) return false;
  const LevelResultSeams& seams = LevelResultSeams::Get();
  CallIfSet(seams.storeSetCurrentStoreClass, selectedSkinData->productClass);
  CallIfSet(seams.storeUnlockSkin, selectedSkinData->productName, std::string("GamifiedRvReward"), false, false);
  CallIfSet(seams.storeActivateProductRequest, selectedSkinData->productName, false);
  Gameplay::GameplayEvents::TriggerFeverWingPoolRefreshRequest();
  // True means that a skin was selected and the requests were made; no result of the store calls
  // is read.
  return true;
}

void PopupPanelSkinUnlocked::Open(float /*delay*/) {
  isOpen = true;
  GetGameObject().SetActive(true);
}

void PopupPanelSkinUnlocked::Close(int /*isAnimated*/) {
  isOpen = false;
  GetGameObject().SetActive(false);
}

}  // namespace vantry::Game::UI
