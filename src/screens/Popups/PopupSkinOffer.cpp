/*
 * Decides whether the skin offer may be made, shows it, and unlocks the skin after a watched
 * video. PreparePanel has to answer true before Open, as it fills offeredProductData, which the
 * video result and Close both read. Open then bars further offers through hasOpenedBefore. A
 * watched video and a refusal both end in Close, which asks the store to open on the product's
 * class.
 */
#include "screens/Popups/PopupSkinOffer.h"

#include <stdexcept>

#include "gameplay/UI/UiIcon.h"
#include "framework/Init/GameSystems.h"
#include "store/StoreSystem.h"
#include "screens/Results/LevelResultSeams.h"
#include "store/SystemTypes/ProductQuery.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::PopupSkinOffer, "vantry.Game.UI.PopupSkinOffer");

namespace vantry::Game::UI {

using Commons::Store::SystemTypes::ClaimedStats;
using Commons::Store::SystemTypes::LockedStats;
using Commons::Store::SystemTypes::ProductQuery;
using Gameplay::Fx::FxEventTypes;
using ProjectInitializer::Init::GameSystems;

namespace {
// The store's products are compared by name exactly.
std::optional<Commons::Store::Data::ProductData> FindProduct(const std::string& name) {
  Commons::Store::StoreSystem* store = RvPopupPanel::ReadyStore();
  if (store == nullptr) return std::nullopt;
  for (const auto& product : store->QueryProducts(ProductQuery{})) {
    if (product.Name() == name) return product;
  }
  return std::nullopt;
}
}  // namespace

void PopupSkinOffer::CheckReferences() const {
  if (offeredSkinData.empty() || defaultActiveSkins.empty()) throw std::invalid_argument(kMissingReferences);
}

bool PopupSkinOffer::PreparePanel() {
  CheckReferences();
  if (hasOpenedBefore) return false;
  // Matches skins held beyond the defaults: with defaults A and B, a player owning just those
  // gives no match and the offer goes on, while one who also owns C ends it here.
  ProductQuery owned;
  owned.LockedStatus = LockedStats::Unlocked;
  owned.ClaimedStatus = ClaimedStats::Claimed;
  owned.ExclusionList = defaultActiveSkins;
  Commons::Store::StoreSystem* store = ReadyStore();
  // Without a loaded store there is nothing to offer yet.
  if (store == nullptr || store->DoProductsExistSatisfying(owned)) return false;
  offeredProductData = FindProduct(offeredSkinData);
  if (!offeredProductData) throw std::invalid_argument(kNotAProduct);
  SetIconSprite(skinIcon.Get(), offeredProductData->Icon(), "PopupSkinOffer");
  ToggleNoThanksButton(false, 0.0f);
  SetRvButtonInteractable(true);
  return true;
}

void PopupSkinOffer::Open(float delay) {
  // Calls PopupPanel::Open and not RvPopupPanel::Open, which would start the default fade; this
  // pop-up fades with its own colour and duration.
  PopupPanel::Open(delay);
  RefreshRvButton();
  ToggleNoThanksButton(true, noThanksButtonEnableDelay);
  if (ScreenFader* fader = screenFader.Get()) fader->Fade(backgroundFadeDuration, backgroundFadeColor);
  // Set at the call, not when the delay has run out, so PreparePanel refuses from here on.
  hasOpenedBefore = true;
}

void PopupSkinOffer::Close(bool isAnimated) {
  // Read first because the base Close clears isOpen; without it, a Close on an already closed
  // pop-up would ask for the store again.
  const bool wasOpen = isOpen;
  PopupPanel::Close(isAnimated);
  if (Commons::Store::StoreSystem* store = ReadyStore(); wasOpen && offeredProductData && store != nullptr) {
    store->SetImmediateOpenStoreOnNextFrame(offeredProductData->ProductClass(), std::nullopt);
  }
  if (ScreenFader* fader = screenFader.Get()) fader->UnfadeDefault();
}

void PopupSkinOffer::OnRvButtonPressed() {
  if (!isOpen) return;
  if (offeredSkinData.empty()) {
    SetRvButtonInteractable(false);
    return;
  }
  LevelResults::InvokeFx(FxEventTypes::UINextButton);
  Haptic();
  ShowRewardedVideo(kRewardedType, [this](bool watched) { OnRewardedVideoResult(watched); });
}

void PopupSkinOffer::OnRewardedVideoResult(bool watched) {
  if (!watched) {
    // An unfinished video unlocks nothing and leaves the pop-up open, with the button again
    // following video availability.
    RefreshRvButton();
    return;
  }
  if (Commons::Store::StoreSystem* store = ReadyStore(); offeredProductData && store != nullptr) {
    const std::string& name = offeredProductData->Name();
    store->UnlockSkin(name, kUnlockType, offeredProductData->ProductSubclass() != 0, false);
    store->ActivateProductRequest(name, false);
  }
  SetRvButtonInteractable(false);
  ToggleNoThanksButton(false, 0.0f);
  LevelResults::InvokeFx(FxEventTypes::UI_NewProductUnlocked);
  SetCloseResult("video watched, skin unlocked");
  Close(true);
}

void PopupSkinOffer::OnNoThanksButtonPressed() {
  if (!isOpen) return;
  LevelResults::InvokeFx(FxEventTypes::UINextButton);
  Haptic();
  SetRvButtonInteractable(false);
  SetCloseResult("no thanks");
  Close(true);
}

}  // namespace vantry::Game::UI
