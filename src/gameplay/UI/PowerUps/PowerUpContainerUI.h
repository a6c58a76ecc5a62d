// One power-up card of the pre-run HUD: name, icon, current value, the price of the next level
// and the upgrade button, which turns into a free upgrade for a rewarded video every few levels.
// The rules behind it (costs, values, the free-video rule, the purchase) are the power-up's and
// the power-up system's.
#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Events/Event.h"
#include "gameplay/PowerUps/PowerUp.h"

namespace vantry::Game::UI {

class PowerUpContainerUI : public engine::Component {
 public:
  using PowerUp = Gameplay::Systems::PowerUp;

  template <class F>
  static void Describe(F& f) {
    f.Field("purchaseUpgradeButton", &PowerUpContainerUI::purchaseUpgradeButton);
    f.Field("nameText", &PowerUpContainerUI::nameText);
    f.Field("valueText", &PowerUpContainerUI::valueText);
    f.Field("costText", &PowerUpContainerUI::costText);
    f.Field("icon", &PowerUpContainerUI::icon);
    f.Field("freeRvOverlay", &PowerUpContainerUI::freeRvOverlay);
    f.Field("freeRvAdIcon", &PowerUpContainerUI::freeRvAdIcon);
    f.Field("freeRvLoadingIcon", &PowerUpContainerUI::freeRvLoadingIcon);
  }

  // Keeps the power-up and listens to level-ups, video loads and the power-up's affordability for
  // the run; sets the name and icon, then the button and the texts; a "card" trace line gives the
  // level, the next price and the coins owned.
  void Initialize(PowerUp* powerUp);
  void PrepareForLevel();
  // Bound to the upgrade button: a medium pulse, then asks the power-up system to upgrade.
  void TryBuyUpgrade();
  void OnDestroyed() override;

  // Maximum: no overlay, button off. Free video (with "powerUpRvEnabled" on): the overlay, and the
  // video icon with the button on while a video is ready, else the loading icon with it off.
  // Otherwise the button is on exactly when the player can afford the upgrade.
  void UpdatePurchaseButtonState(bool canAfford);
  // The value ("+15%", "x1.5", "÷2") and the next level's price ("1,234", or "MAX").
  void UpdatePowerUpLevelRelatedElements();

  // The value text of a power-up value: sign, then the number (x 100 and "%" for a percentage).
  static std::string ValueText(PowerUp::PowerUpValueModifier modifier, float value, bool valueIsPercentage);
  static const char* Sign(PowerUp::PowerUpValueModifier modifier);

  PowerUp* GetPowerUp() const { return powerUp; }

  engine::Ref<engine::Button> purchaseUpgradeButton;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> valueText;
  engine::Ref<engine::Text> costText;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::GameObject> freeRvOverlay;
  engine::Ref<engine::GameObject> freeRvAdIcon;
  engine::Ref<engine::GameObject> freeRvLoadingIcon;

 private:
  void PowerUpLeveledUp(PowerUp* leveled);
  void OnPowerUpAffordabilityRefreshed(bool canAfford);
  void OnRewardedVideoLoaded(bool isRewardedVideoAvailable);
  bool CanAffordUpgrade() const;
  bool IsFreeRvState() const;
  void Unsubscribe();

  PowerUp* powerUp = nullptr;
  bool subscribed = false;
  Commons::Events::EventToken videoLoadedToken{};
  // What the last press paid ("video" or the price), for the trace line of the level-up.
  std::optional<std::string> pendingPurchase;
};

}  // namespace vantry::Game::UI
