// The level HUD: level number, coin counters, the pre-run canvas (store, daily login and magnet
// buttons), the restart button and the in-level widgets. Each created level it prepares the
// widgets and decides which pop-up opens before the run; it opens when the level starts, hides
// the pre-run elements at launch, steps aside while the store is open and closes on the result.
// Initialised by the window with no previous panel and no window, so it is never stacked.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/UI/CurrencyCollectedInLevelDisplayUI.h"
#include "screens/UI/CurrencyDisplayUI.h"
#include "screens/UI/LevelBanner.h"
#include "screens/UI/MagnetRvButton.h"
#include "screens/UI/MagnetTimerUI.h"
#include "screens/UI/Panel.h"

namespace vantry::Game::UI {
class PopUpBonusLevelRv;
class PopupSkinOffer;
class PowerUpsPanelUI;
class PlayerFlipCounterUI;
class JumpFeedbackUI;
class LevelEndBoostUI;
class LevelEndDistanceTrackerUI;
class FeverModeUI;
class GravityChangeUI;
}  // namespace vantry::Game::UI

namespace vantry::Game::UI {

class LevelPanel : public ProjectInitializer::UI::Panel {
 public:
  using Panel = ProjectInitializer::UI::Panel;
  using IWindow = ProjectInitializer::UI::IWindow;

  static constexpr const char* kLevelNumberFormat = "LEVEL {0}";

  template <class F>
  static void Describe(F& f) {
    f.Field("preRunCanvasObject", &LevelPanel::preRunCanvasObject);
    f.Field("levelNumber", &LevelPanel::levelNumber);
    f.Field("resetButton", &LevelPanel::resetButton);
    f.Field("currencyDisplayUI", &LevelPanel::currencyDisplayUI);
    f.Field("currencyCollectedInLevelDisplayUI", &LevelPanel::currencyCollectedInLevelDisplayUI);
    f.Field("magnetRvButton", &LevelPanel::magnetRvButton);
    f.Field("magnetTimerUI", &LevelPanel::magnetTimerUI);
    f.Field("bonusLevelBanner", &LevelPanel::bonusLevelBanner);
    f.Field("dailyLoginRewardButton", &LevelPanel::dailyLoginRewardButton);
    f.Field("popUpBonusLevelRv", &LevelPanel::popUpBonusLevelRv);
    f.Field("popupSkinOffer", &LevelPanel::popupSkinOffer);
    f.Field("powerUpsPanelUI", &LevelPanel::powerUpsPanelUI);
    f.Field("playerFlipCounterUI", &LevelPanel::playerFlipCounterUI);
    f.Field("jumpFeedbackUI", &LevelPanel::jumpFeedbackUI);
    f.Field("levelEndBoostUI", &LevelPanel::levelEndBoostUI);
    f.Field("levelEndDistanceTrackerUI", &LevelPanel::levelEndDistanceTrackerUI);
    f.Field("feverModeUI", &LevelPanel::feverModeUI);
    f.Field("gravityChangeUI", &LevelPanel::gravityChangeUI);
    f.Field("crossPromoLevelIndexThreshold", &LevelPanel::crossPromoLevelIndexThreshold);
    f.Field("isMagnetRvButtonEnabled", &LevelPanel::isMagnetRvButtonEnabled);
  }

  void Initialize(Panel* previous, IWindow* window) override;
  // Shows the restart button (not on a bonus level), then opens.
  void Open() override;
  void OnDestroyed() override;

  // Bound to the template's buttons.
  void ResetLevel();
  void OnStoreOpenButtonPressed();
  void OnDailyLoginRewardButtonPressed();
  void ToggleOmbrelCrossPromo(bool isActive);

  float crossPromoLevelIndexThreshold = 2.0f;
  bool isMagnetRvButtonEnabled = false;

  bool HasFirstLevelLoaded() const { return hasFirstLevelLoaded; }
  // false once the skin offer failed its check at initialisation; it is then never offered.
  bool IsSkinOfferUsable() const { return skinOfferUsable; }

 private:
  void LevelStarted(int level);
  void PlayerFinishedLevel();
  void LevelResulted(int level, bool success);
  void PrepareForLevel(int levelIndex);
  void OnLevelInitiated();
  void OnStorePanelStateUpdated(bool hasOpened);
  void OnStartLoadingPanelClosed();
  void OnDeveloperMenuActiveStateChanged(bool hasOpened);

  void CheckPopups();
  void PrepareSkinOffer(int levelIndex);
  void PrepareBonusLevel();
  void PrepareDailyLogin(int levelIndex);
  void OpenDailyLoginPopup(bool isNoThanksButtonDelayed);
  void DisplayBonusBanner();
  bool IsBonusLevel() const;
  bool CrossPromoAllowed() const;
  void SetResetButtonActive(bool active);
  void Subscribe(bool on);
  // Fills the screen seams of the HUD's own pop-ups, widgets and cards that nothing filled yet.
  void FillSeams();
  void InitializeWidgets();
  void PrepareWidgetsForLevel();

  engine::Ref<engine::GameObject> preRunCanvasObject;
  engine::Ref<engine::Text> levelNumber;
  engine::Ref<engine::GameObject> resetButton;
  engine::Ref<CurrencyDisplayUI> currencyDisplayUI;
  engine::Ref<CurrencyCollectedInLevelDisplayUI> currencyCollectedInLevelDisplayUI;
  engine::Ref<MagnetRvButton> magnetRvButton;
  engine::Ref<MagnetTimerUI> magnetTimerUI;
  engine::Ref<LevelBanner> bonusLevelBanner;
  engine::Ref<engine::Button> dailyLoginRewardButton;
  engine::Ref<PopUpBonusLevelRv> popUpBonusLevelRv;
  engine::Ref<PopupSkinOffer> popupSkinOffer;
  engine::Ref<PowerUpsPanelUI> powerUpsPanelUI;
  engine::Ref<PlayerFlipCounterUI> playerFlipCounterUI;
  engine::Ref<JumpFeedbackUI> jumpFeedbackUI;
  engine::Ref<LevelEndBoostUI> levelEndBoostUI;
  engine::Ref<LevelEndDistanceTrackerUI> levelEndDistanceTrackerUI;
  engine::Ref<FeverModeUI> feverModeUI;
  engine::Ref<GravityChangeUI> gravityChangeUI;
  std::vector<std::function<void()>> filledSeams;
  bool hasFirstLevelLoaded = false;
  bool skinOfferUsable = true;
  bool subscribed = false;
};

}  // namespace vantry::Game::UI
