// One tile of the store screen: the product's icon and whether it is locked, owned, equipped or
// claimable by rewarded videos, with the claim pulse and the random reveal's animations. Tapping
// it hands the tile to the panel. Made by the store panel from its tile template.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "store/Data/ProductData.h"
#include "store/Interfaces/IRewardedAdProvider.h"
#include "store/UI/RewardedVideoCoins/RVLoadingSprite.h"

namespace vantry::Commons::Store::UI {

// StorePanel::MakeTile calls Initialize first, then sets the lock state, the claim state when the
// product is not locked, and the parent. After that the panel drives the tile from the store's
// answers. UpdateSkins repeats SetLockstate and SetClaimState on every refresh, so both must
// accept a value the tile already shows.
class IconHolder : public engine::Component {
 public:
  static constexpr glm::vec4 kClaimPulseColor{1.0f, 0.5529412f, 0.009411765f, 1.0f};

  template <class F>
  static void Describe(F& f) {
    // The keys are plain strings, independent of the member names, so a member can be renamed
    // without changing its key. The private state, such as the product and the callback, is not
    // described.
    f.Field("border", &IconHolder::border);
    f.Field("subclassBg", &IconHolder::subclassBg);
    f.Field("randomSelectionBorderTint", &IconHolder::randomSelectionBorderTint);
    f.Field("randomSelectionBorderScaleTarget", &IconHolder::randomSelectionBorderScaleTarget);
    f.Field("selectionIndicator", &IconHolder::selectionIndicator);
    f.Field("claimVideoIconHolderObject", &IconHolder::claimVideoIconHolderObject);
    f.Field("rvClaimableDisplay", &IconHolder::rvClaimableDisplay);
    f.Field("rvClaimableDisplayFormat", &IconHolder::rvClaimableDisplayFormat);
    f.Field("productIconHolder", &IconHolder::productIconHolder);
    f.Field("iconInteractionButton", &IconHolder::iconInteractionButton);
    f.Field("inactiveProductColor", &IconHolder::inactiveProductColor);
    f.Field("activeProductColor", &IconHolder::activeProductColor);
    f.Field("rvSprite", &IconHolder::rvSprite);
    f.Field("subClassColors", &IconHolder::subClassColors);
  }

  using DataInteractionCallback = std::function<void(IconHolder*)>;

  // The last argument is not used.
  void Initialize(const Data::ProductData& productData, Store::Interfaces::IRewardedAdProvider* adProvider, int productClass,
                  DataInteractionCallback dataInteractionCallback, bool hasRVDependentInteractivity);
  void UpdateSelection(bool isSelected);
  // The reveal draws its tiles with repetition, so this can be called again on a tile that was
  // picked 0.4 seconds earlier.
  void SetFakeSelection();
  void OnFakeSelectionReturn();
  void SetFakeDeselect();
  // Called on the drawn tile 0.2 seconds after the scroll to it. The panel asks the store to
  // activate the product 0.5 seconds later and then refreshes the tiles, so a longer animation
  // would overlap that refresh.
  void RandomUnlock();
  void SetAsLastSibling();
  void SetAsFirstSibling();
  void SetLockstate(bool isLocked);
  // The panel passes the negation of the store's IsUnclaimed, so a product that has nothing to
  // claim counts as claimed here.
  void SetClaimState(bool isClaimed);
  void SetPartialRVClaimState(int state, int unlockLimit);
  void SetParent(engine::GameObject& tabRoot);
  // Bound to the tile's button.
  void OnClicked();

  // Refers to the tile's own member, so copy the name out if it has to outlive the tile.
  const Data::ProductData& Product() const { return product; }
  int ProductClass() const { return productClass; }
  // The tile's place on the screen (its pivot, in pixels).
  glm::vec3 Position() const;
  glm::vec3 AnchoredPosition() const { return Position(); }
  bool IsSelectionShown() const;
  bool IsClaimPulsing() const { return claimColorTween.IsActive(); }

  engine::Ref<engine::Image> border;
  engine::Ref<engine::Image> subclassBg;
  glm::vec4 randomSelectionBorderTint{1.0f, 0.8f, 0.2f, 1.0f};
  float randomSelectionBorderScaleTarget = 1.1f;
  engine::Ref<engine::GameObject> selectionIndicator;
  engine::Ref<engine::GameObject> claimVideoIconHolderObject;
  engine::Ref<engine::Text> rvClaimableDisplay;
  std::string rvClaimableDisplayFormat = "{0} / {1}";
  engine::Ref<engine::Image> productIconHolder;
  engine::Ref<engine::Button> iconInteractionButton;
  glm::vec4 inactiveProductColor{0.05f, 0.05f, 0.05f, 0.75f};
  glm::vec4 activeProductColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Ref<RewardedVideoCoins::RVLoadingSprite> rvSprite;
  std::vector<glm::vec4> subClassColors;

 private:
  void SetIconColor(const glm::vec4& color);
  void WhitenBorder();
  void KillClaimPulse();
  void SetVideoButtonInteractable(bool interactable);
  engine::Tween BorderColorTo(const glm::vec4& color, float seconds);

  engine::Ref<engine::GameObject> xform;
  DataInteractionCallback dataInteractionCallback;
  engine::Tween claimColorTween;
  Data::ProductData product;
  // Index of the product's class. StorePanel::UpdateSelection uses it to find the tab list that
  // holds this tile, so it must be the index CreateIcons filed the tile under.
  int productClass = 0;
};

}  // namespace vantry::Commons::Store::UI
