// The daily login pop-up of the level HUD: a row per day of the cycle with its free and premium
// cells, the current day framed, buttons to claim today's free reward and, after a rewarded
// video, today's premium one, and a no-thanks button that appears after a delay. While it is open
// the HUD's coin display sits inside it, so that claimed coins fly to it above the dimmed screen.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Gameplay/Systems/DailyLoginReward/DailyLoginReward.h"
#include "screens/DailyLogin/DailyLoginRewardElementUI.h"
#include "screens/Popups/PopupPanel.h"
#include "screens/Popups/RvButtonInteractivityController.h"
#include "screens/Popups/ScreenFader.h"
#include "store/Data/ProductData.h"

namespace vantry::Game::UI {

// Setup has to succeed before the rows exist and events are heard. For each showing, call
// PreparePanel and then Open; Close reverses the fade and the move of the coin display.
class PopUpDailyLoginReward : public PopupPanel {
 public:
  using DailyLoginReward = Gameplay::Systems::DailyLoginReward::DailyLoginReward;
  using DailyLoginRewardData = Gameplay::Systems::DailyLoginReward::DailyLoginRewardData;
  // Passed to the rewarded video call and logged with its result, so both carry the same name.
  static constexpr const char* kRewardedType = "RV_DailyLoginPremiumReward";

  template <class F>
  static void Describe(F& f) {
    // The base panel's fields are described first; without this call they would be missing from
    // the description.
    PopupPanel::Describe(f);
    f.Field("rewardElementRoot", &PopUpDailyLoginReward::rewardElementRoot);
    f.Field("rewardElementTemplate", &PopUpDailyLoginReward::rewardElementTemplate);
    f.Field("freeRewardButton", &PopUpDailyLoginReward::freeRewardButton);
    f.Field("premiumRewardButton", &PopUpDailyLoginReward::premiumRewardButton);
    f.Field("premiumRvButtonInteractivityController", &PopUpDailyLoginReward::premiumRvButtonInteractivityController);
    f.Field("noThanksButton", &PopUpDailyLoginReward::noThanksButton);
    f.Field("freeRewardButtonText", &PopUpDailyLoginReward::freeRewardButtonText);
    f.Field("premiumRewardButtonText", &PopUpDailyLoginReward::premiumRewardButtonText);
    f.Field("screenFader", &PopUpDailyLoginReward::screenFader);
    f.Field("coinAnimDestination", &PopUpDailyLoginReward::coinAnimDestination);
    f.Field("coinAnimParent", &PopUpDailyLoginReward::coinAnimParent);
    f.Field("currencyDisplayUIContainerPopupOpen", &PopUpDailyLoginReward::currencyDisplayUIContainerPopupOpen);
    f.Field("currencyDisplayUIContainerPopupClosed", &PopUpDailyLoginReward::currencyDisplayUIContainerPopupClosed);
    f.Field("currencyDisplayUI", &PopUpDailyLoginReward::currencyDisplayUI);
    f.Field("noThanksButtonEnableDelay", &PopUpDailyLoginReward::noThanksButtonEnableDelay);
    f.Field("freePrizeClaimedText", &PopUpDailyLoginReward::freePrizeClaimedText);
    f.Field("premiumPrizeClaimedText", &PopUpDailyLoginReward::premiumPrizeClaimedText);
    f.Field("backgroundFadeColor", &PopUpDailyLoginReward::backgroundFadeColor);
    f.Field("backgroundFadeDuration", &PopUpDailyLoginReward::backgroundFadeDuration);
    f.Field("powerUpClaimDelay", &PopUpDailyLoginReward::powerUpClaimDelay);
    f.Field("magnetClaimDelay", &PopUpDailyLoginReward::magnetClaimDelay);
  }

  void OnDestroyed() override;

  // Once: listens to the claims and won skins, takes the cycle and day, creates and prepares the rows.
  void Setup();
  // Refreshes buttons and rows and starts the background fade, but does not open the panel. With
  // the flag set, the no-thanks button waits noThanksButtonEnableDelay; otherwise it shows at
  // once.
  void PreparePanel(bool isNoThanksButtonDelayed);
  // Besides opening the panel, moves the coin display inside it and announces the active state;
  // Close does the reverse.
  void Open(float delay) override;
  void Close(bool isAnimated) override;

  // Bound to the template's buttons.
  void ClaimFreePrizeButtonPressed();
  // Starts a video and returns; the claim follows in OnPremiumVideoResult, and only for a finished
  // video.
  void ClaimPremiumPrizeButtonPressed();
  void OnPanelCloseButtonPressed();
  void OnDailyLoginRewardClaimRequested(const DailyLoginReward& reward, bool isPremium);

  // Reads today's claimed states from the system and changes nothing when there is no system.
  void UpdateClaimButtonStates();
  bool IsSetUp() const { return isSetUp; }
  int CurrentDay() const { return currentDay; }
  // Entry i is day i + 1, and an entry can be null, so check Get() before use.
  const std::vector<engine::Ref<DailyLoginRewardElementUI>>& Rows() const { return dailyLoginRewardElements; }

  // Parent of the created rows; when unset, Setup creates none.
  engine::Ref<engine::RectTransform> rewardElementRoot;
  // Name of the template that Setup instantiates once per day; it must carry a
  // DailyLoginRewardElementUI for the row to be filled.
  std::string rewardElementTemplate = "DailyLoginRewardElement";
  engine::Ref<engine::Button> freeRewardButton;
  engine::Ref<engine::Button> premiumRewardButton;
  engine::Ref<RvButtonInteractivityController> premiumRvButtonInteractivityController;
  engine::Ref<engine::Button> noThanksButton;
  engine::Ref<engine::Text> freeRewardButtonText;
  engine::Ref<engine::Text> premiumRewardButtonText;
  engine::Ref<ScreenFader> screenFader;
  engine::Ref<engine::RectTransform> coinAnimDestination;
  engine::Ref<engine::RectTransform> coinAnimParent;
  // The coin display's parent while the pop-up is open; the next field is its parent after
  // closing. If one is unset, that move is skipped.
  engine::Ref<engine::RectTransform> currencyDisplayUIContainerPopupOpen;
  engine::Ref<engine::RectTransform> currencyDisplayUIContainerPopupClosed;
  engine::Ref<engine::RectTransform> currencyDisplayUI;
  // Zero or less shows the button without waiting.
  float noThanksButtonEnableDelay = 2.0f;
  std::string freePrizeClaimedText = "Claimed";
  std::string premiumPrizeClaimedText = "Claimed";
  glm::vec4 backgroundFadeColor{0.0f, 0.0f, 0.0f, 0.8f};
  float backgroundFadeDuration = 1.0f;
  // This delay and the next are passed on with a premium claim whose reward also closes the
  // pop-up.
  float powerUpClaimDelay = 0.5f;
  float magnetClaimDelay = 0.25f;

 private:
  void PrepareRows();
  void ShowNoThanksButton(bool shown);
  void MoveCurrencyDisplay(engine::RectTransform* container);
  void OnDailyLoginRewardClaimed(DailyLoginReward* reward, bool isPremium);
  void OnDailyLoginRewardSkinUnlocked(Commons::Store::Data::ProductData* product);
  void OnPremiumVideoResult(bool finished);
  // finishedWatching is null when no video was involved.
  void LogClaim(const char* eventId, const DailyLoginReward& reward, const bool* finishedWatching) const;

  // Counts from 1; 0 means Setup has not run. Claims, the marked row and the logged day all use
  // it.
  int currentDay = 0;
  // A copy of the system's cycle taken in Setup, parallel to the rows by index.
  std::vector<DailyLoginRewardData> dailyLoginRewardsArray;
  std::vector<engine::Ref<DailyLoginRewardElementUI>> dailyLoginRewardElements;
  // Id of the timer allowed to reveal the no-thanks button; empty when none is awaited.
  std::string noThanksDelayTimerId;
  // Set together with the product below and cleared with it in Close, which needs both to open the
  // store.
  bool hasUnlockedDailyRewardSkinAfterPopupOpened = false;
  std::optional<Commons::Store::Data::ProductData> unlockedSkinAfterPopUpOpened;
  // Guards against a second Setup and tells OnDestroyed whether there are subscriptions to remove.
  bool isSetUp = false;
};

}  // namespace vantry::Game::UI
