// The level HUD's skin offer, once per run on its level: a player who owns no skin beyond the
// default ones may watch a rewarded video to unlock and equip the offered skin. Closing it, either
// way, opens the store screen on the skin's class on the next frame.
//
// The skin is named by its name (product and skin share one), and the default skins are listed
// here: they stand in for the skin asset and the skin system's settings holder.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "screens/Popups/RvPopupPanel.h"
#include "store/Data/ProductData.h"

namespace vantry::Game::UI {

class PopupSkinOffer : public RvPopupPanel {
 public:
  static constexpr const char* kRewardedType = "RV_SkinOfferPopup";
  static constexpr const char* kUnlockType = "SkinOfferPopup";
  static constexpr const char* kMissingReferences = "Please make sure skin and skin system params references are made correctly!";
  static constexpr const char* kNotAProduct = "Please make sure that the skin is available as a store product!";

  template <class F>
  static void Describe(F& f) {
    RvPopupPanel::Describe(f);
    f.Field("popUpActivateLevelNumber", &PopupSkinOffer::popUpActivateLevelNumber);
    f.Field("offeredSkinData", &PopupSkinOffer::offeredSkinData);
    f.Field("defaultActiveSkins", &PopupSkinOffer::defaultActiveSkins);
    f.Field("skinIcon", &PopupSkinOffer::skinIcon);
    f.Field("backgroundFadeColor", &PopupSkinOffer::backgroundFadeColor);
    f.Field("backgroundFadeDuration", &PopupSkinOffer::backgroundFadeDuration);
  }

  // Throws std::invalid_argument with kMissingReferences without a skin or default skins.
  void CheckReferences() const;
  // false when it opened before in this run or the player owns an unlocked, claimed skin beyond
  // the default ones. Otherwise takes the product (throws std::invalid_argument with kNotAProduct
  // when the store has none of that name), shows its icon, hides no-thanks, turns the video
  // button on and answers true. Throws kMissingReferences as CheckReferences does.
  bool PreparePanel();
  // Base open; video button refreshed; no-thanks after its delay; background darkened; marks the
  // offer as made for this run.
  void Open(float delay) override;
  // Base close; the store opens on the offered product's class on the next frame; lightened.
  void Close(bool isAnimated) override;

  void OnRvButtonPressed() override;
  void OnNoThanksButtonPressed() override;

  int PopUpActivateLevelNumber() const { return popUpActivateLevelNumber; }
  bool HasOpenedBefore() const { return hasOpenedBefore; }

  int popUpActivateLevelNumber = 11;
  std::string offeredSkinData;
  std::vector<std::string> defaultActiveSkins;
  engine::Ref<engine::Image> skinIcon;
  glm::vec4 backgroundFadeColor{0.0f, 0.0f, 0.0f, 0.8f};
  float backgroundFadeDuration = 1.0f;

 private:
  void OnRewardedVideoResult(bool watched);

  std::optional<Commons::Store::Data::ProductData> offeredProductData;
  bool hasOpenedBefore = false;
};

}  // namespace vantry::Game::UI
