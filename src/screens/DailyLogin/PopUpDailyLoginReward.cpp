/*
 * Runs the daily login pop-up from building its rows to closing. Setup subscribes to the claim and
 * skin events and creates the rows; PreparePanel refreshes them, the buttons and the fade before
 * Open shows the panel. A button press asks the reward system to claim, and the claimed event then
 * marks the cell and updates the buttons. A premium claim first passes through a rewarded video.
 * Close undoes the fade, returns the coin display and may send the player to the store for a skin
 * won meanwhile.
 */
#include "screens/DailyLogin/PopUpDailyLoginReward.h"

#include "engine/assets/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"
#include "engine/ui/UiMethods.h"
#include "framework/Analytics/GameAnalyticsParameter.h"
#include "framework/Gameplay/Systems/DailyLoginReward/DailyLoginRewardSystem.h"
#include "framework/Init/GameSystems.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "framework/Utility/Timer/TimerUtility.h"
#include "screens/Results/LevelResultSeams.h"
#include "screens/Rewards/RewardCalls.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::PopUpDailyLoginReward, "vantry.Game.UI.PopUpDailyLoginReward");

namespace vantry::Game::UI {

namespace {

// Registers the handlers by name during static initialisation. The names are the strings a button
// binding has to use, so renaming one here breaks such bindings; the constant itself exists only
// to run the lambda.
[[maybe_unused]] const bool kMethods = [] {
  engine::UiMethods::Register<PopUpDailyLoginReward>("ClaimFreePrizeButtonPressed", &PopUpDailyLoginReward::ClaimFreePrizeButtonPressed);
  engine::UiMethods::Register<PopUpDailyLoginReward>("ClaimPremiumPrizeButtonPressed",
                                                     &PopUpDailyLoginReward::ClaimPremiumPrizeButtonPressed);
  engine::UiMethods::Register<PopUpDailyLoginReward>("OnPanelCloseButtonPressed", &PopUpDailyLoginReward::OnPanelCloseButtonPressed);
  return true;
}();

using Commons::Utility::Timer::CountdownScope;
using Commons::Utility::Timer::TimerUtility;
using Gameplay::Fx::FxEventTypes;
using Gameplay::Systems::DailyLoginReward::DailyLoginRewardSystem;
using Gameplay::Systems::DailyLoginReward::DailyLoginRewardType;
using ProjectInitializer::Init::GameSystems;

// Null while there is no reward system, so callers check the result before use.
DailyLoginRewardSystem* System() { return GameSystems::DailyLoginRewardSystem ? GameSystems::DailyLoginRewardSystem.get() : nullptr; }

// A null caption leaves the label as it is; a missing button or text is skipped.
void SetButton(engine::Button* button, bool interactable, engine::Text* text, const std::string* caption) {
  if (button != nullptr) button->interactable = interactable;
  if (text != nullptr && caption != nullptr) text->SetText(*caption);
}

}  // namespace

void PopUpDailyLoginReward::OnDestroyed() {
  // Setup is what subscribes, so a pop-up that was never set up has nothing to remove.
  if (isSetUp) {
    UIEvents::OnDailyLoginRewardClaimed.Unsubscribe<&PopUpDailyLoginReward::OnDailyLoginRewardClaimed>(this);
    UIEvents::OnDailyLoginRewardSkinUnlocked.Unsubscribe<&PopUpDailyLoginReward::OnDailyLoginRewardSkinUnlocked>(this);
  }
  // A pending timer is not cancelled, but its callback no longer finds a matching id.
  noThanksDelayTimerId.clear();
  PopupPanel::OnDestroyed();
}

void PopUpDailyLoginReward::Setup() {
  DailyLoginRewardSystem* system = System();
  // Returning before the flag is set lets a later call succeed if the system does not exist yet;
  // once set up, further calls do nothing and cannot duplicate rows or subscriptions.
  if (isSetUp || system == nullptr) return;
  isSetUp = true;
  UIEvents::OnDailyLoginRewardClaimed.Subscribe<&PopUpDailyLoginReward::OnDailyLoginRewardClaimed>(this);
  UIEvents::OnDailyLoginRewardSkinUnlocked.Subscribe<&PopUpDailyLoginReward::OnDailyLoginRewardSkinUnlocked>(this);
  dailyLoginRewardsArray = system->DailyLoginRewardsArray();
  currentDay = system->CurrentRewardDay();
  engine::GameObject* root = rewardElementRoot.Get() ? &rewardElementRoot->GetGameObject() : nullptr;
  for (size_t i = 0; i < dailyLoginRewardsArray.size() && root != nullptr; ++i) {
    engine::GameObject* copy = nullptr;
    try {
      copy = engine::InstantiateTemplate(rewardElementTemplate, root);
    } catch (const std::exception& error) {
      engine::Log::Error(std::string("[PopUpDailyLoginReward] ") + error.what());
      // Rows created so far are kept and still prepared below; the remaining days get none.
      break;
    }
    // An entry is added even when the copy or its component is null, so that index i keeps
    // standing for day i + 1.
    dailyLoginRewardElements.emplace_back(copy != nullptr ? copy->GetComponent<DailyLoginRewardElementUI>() : nullptr);
  }
  PrepareRows();
}

void PopUpDailyLoginReward::PrepareRows() {
  DailyLoginRewardSystem* system = System();
  if (system == nullptr) return;
  // Both sizes bound the loop, as a failed template can leave fewer rows than days. Index 0 is
  // shown as day 1.
  for (size_t i = 0; i < dailyLoginRewardElements.size() && i < dailyLoginRewardsArray.size(); ++i) {
    if (DailyLoginRewardElementUI* row = dailyLoginRewardElements[i].Get()) {
      row->Prepare(dailyLoginRewardsArray[i], static_cast<int>(i) + 1, *system, coinAnimDestination.Get(), coinAnimParent.Get());
    }
  }
}

void PopUpDailyLoginReward::PreparePanel(bool isNoThanksButtonDelayed) {
  UpdateClaimButtonStates();
  PrepareRows();
  ShowNoThanksButton(false);
  // Forgets the timer of an earlier opening, so its late callback cannot reveal the button ahead
  // of the new delay.
  noThanksDelayTimerId.clear();
  if (isNoThanksButtonDelayed && noThanksButtonEnableDelay > 0.0f) {
    if (TimerUtility* timers = TimerUtility::Instance()) {
      noThanksDelayTimerId = timers->RegisterTimer(noThanksButtonEnableDelay, CountdownScope::Game,
                                                   [self = engine::Ref<PopUpDailyLoginReward>(this)](const std::string& id) {
                                                     // The pop-up may be gone when the timer fires, and
                                                     // the timer may belong to an earlier opening; the
                                                     // button appears only if the pop-up is alive and the
                                                     // id is the one stored last.
                                                     PopUpDailyLoginReward* popup = self.Get();
                                                     if (popup != nullptr && id == popup->noThanksDelayTimerId) popup->ShowNoThanksButton(true);
                                                   });
    } else {
      // Without a timer service nothing would reveal the button later, so it is shown at once, as
      // it is for a delay of zero or less.
      ShowNoThanksButton(true);
    }
  } else {
    ShowNoThanksButton(true);
  }
  if (ScreenFader* fader = screenFader.Get()) fader->Fade(backgroundFadeDuration, backgroundFadeColor);
}

void PopUpDailyLoginReward::ShowNoThanksButton(bool shown) {
  if (engine::Button* button = noThanksButton.Get()) button->GetGameObject().SetActive(shown);
}

void PopUpDailyLoginReward::MoveCurrencyDisplay(engine::RectTransform* container) {
  engine::RectTransform* display = currencyDisplayUI.Get();
  // If either side is missing, the display stays under its present parent.
  if (display == nullptr || container == nullptr) return;
  display->GetGameObject().SetParent(&container->GetGameObject(), false);
  // Zeroed after the move, so the display sits at its anchor in the new container and keeps no
  // offset from the old one.
  display->anchoredPosition = glm::vec2(0.0f);
}

void PopUpDailyLoginReward::Open(float delay) {
  PopupPanel::Open(delay);
  MoveCurrencyDisplay(currencyDisplayUIContainerPopupOpen.Get());
  UIEvents::TriggerDailyLoginRewardPopUpActiveStateChanged(true);
}

void PopUpDailyLoginReward::Close(bool isAnimated) {
  PopupPanel::Close(isAnimated);
  MoveCurrencyDisplay(currencyDisplayUIContainerPopupClosed.Get());
  if (ScreenFader* fader = screenFader.Get()) fader->UnfadeDefault();
  UIEvents::TriggerDailyLoginRewardPopUpActiveStateChanged(false);
  // A skin recorded since the last close leads to the store at its product class and subclass.
  // This needs the skin event to arrive before Close runs; without a store system the request is
  // dropped.
  if (hasUnlockedDailyRewardSkinAfterPopupOpened && unlockedSkinAfterPopUpOpened && GameSystems::StoreSystem) {
    GameSystems::StoreSystem->SetImmediateOpenStoreOnNextFrame(unlockedSkinAfterPopUpOpened->productClass,
                                                               unlockedSkinAfterPopUpOpened->productSubclass);
  }
  // Cleared on every close, so closing again does not request the store for the same skin.
  hasUnlockedDailyRewardSkinAfterPopupOpened = false;
  unlockedSkinAfterPopUpOpened.reset();
}

void PopUpDailyLoginReward::UpdateClaimButtonStates() {
  DailyLoginRewardSystem* system = System();
  if (system == nullptr) return;
  if (system->HasTodaysFreeRewardBeenClaimed()) {
    SetButton(freeRewardButton.Get(), false, freeRewardButtonText.Get(), &freePrizeClaimedText);
  } else {
    SetButton(freeRewardButton.Get(), true, nullptr, nullptr);
  }
  RvButtonInteractivityController* controller = premiumRvButtonInteractivityController.Get();
  // Called before the button is set below, for both outcomes. Refresh then runs last, and only
  // while the premium reward is unclaimed.
  if (controller != nullptr) controller->SetHandleButtonInteractableState(false);
  if (system->HasTodaysPremiumRewardBeenClaimed()) {
    SetButton(premiumRewardButton.Get(), false, premiumRewardButtonText.Get(), &premiumPrizeClaimedText);
  } else {
    SetButton(premiumRewardButton.Get(), true, nullptr, nullptr);
    if (controller != nullptr) controller->Refresh();
  }
}

void PopUpDailyLoginReward::LogClaim(const char* eventId, const DailyLoginReward& reward, const bool* finishedWatching) const {
  if (!GameSystems::AnalyticsSystem) return;
  using Support::AnalyticsParametersGameSpecific;
  Commons::Analytics::AnalyticsParameters parameters;
  // The pointer has three states: null for a free claim, which leaves out both video parameters,
  // and otherwise true or false for a video watched to the end or not.
  if (finishedWatching != nullptr) {
    parameters.push_back(AnalyticsParametersGameSpecific::Parse("Rewarded_Type", std::string(kRewardedType)));
    parameters.push_back(AnalyticsParametersGameSpecific::Parse("Has_Finished_Watching", *finishedWatching));
  }
  parameters.push_back(AnalyticsParametersGameSpecific::Parse("DailyLoginReward_Day", currentDay));
  parameters.push_back(AnalyticsParametersGameSpecific::Parse("DailyLoginReward_Name", std::string(NameOf(reward.RewardType()))));
  parameters.push_back(AnalyticsParametersGameSpecific::Parse("DailyLoginReward_AmountOptional", reward.RewardAmountOptional()));
  GameSystems::AnalyticsSystem->LogEvent(eventId, 0, parameters);
}

void PopUpDailyLoginReward::ClaimFreePrizeButtonPressed() {
  LevelResults::InvokeFx(FxEventTypes::UINextButton);
  LevelResults::HapticImpactMedium();
  DailyLoginRewardSystem* system = System();
  // A second press after the claim only refreshes the buttons, so the reward is not requested
  // twice.
  if (system == nullptr || system->HasTodaysFreeRewardBeenClaimed()) {
    UpdateClaimButtonStates();
    return;
  }
  // Copied before the claim, so the event logged afterwards describes the reward that was claimed.
  const DailyLoginReward reward = system->GetOfferedReward(currentDay, false);
  system->ClaimReward(reward, false);
  LogClaim("FREE_DAILY_LOGIN_REWARD_CLAIMED", reward, nullptr);
}

void PopUpDailyLoginReward::ClaimPremiumPrizeButtonPressed() {
  LevelResults::InvokeFx(FxEventTypes::UINextButton);
  LevelResults::HapticImpactMedium();
  DailyLoginRewardSystem* system = System();
  if (system == nullptr || system->HasTodaysPremiumRewardBeenClaimed()) {
    UpdateClaimButtonStates();
    return;
  }
  // With no video ready nothing is claimed or logged; the controller is refreshed and the player
  // can press again.
  if (!Rewards::IsRewardedVideoAvailable()) {
    if (RvButtonInteractivityController* controller = premiumRvButtonInteractivityController.Get()) controller->Refresh();
    return;
  }
  Rewards::ShowRewardedVideo(
      [self = engine::Ref<PopUpDailyLoginReward>(this)](bool finished) {
        if (PopUpDailyLoginReward* popup = self.Get()) popup->OnPremiumVideoResult(finished);
      },
      kRewardedType);
}

void PopUpDailyLoginReward::OnPremiumVideoResult(bool finished) {
  DailyLoginRewardSystem* system = System();
  if (system == nullptr) return;
  const DailyLoginReward reward = system->GetOfferedReward(currentDay, true);
  if (finished) {
    // Stays empty for rewards such as coins or skins. Upgrades use powerUpClaimDelay (0.5 by
    // default) and the magnet magnetClaimDelay (0.25); the value is handed to the system with the
    // claim.
    std::optional<float> delay;
    const DailyLoginRewardType type = reward.RewardType();
    const bool upgrade = type == DailyLoginRewardType::Upgrade_StickLengthAndFinalBoost || type == DailyLoginRewardType::Upgrade_AllPowerUps;
    if (upgrade) delay = powerUpClaimDelay;
    if (type == DailyLoginRewardType::Magnet) delay = magnetClaimDelay;
    system->ClaimReward(reward, true, delay);
    // Only the delayed kinds close the pop-up here. Coins leave it open, and legendary skins close
    // it from the claimed event.
    if (delay) Close(false);
  } else if (RvButtonInteractivityController* controller = premiumRvButtonInteractivityController.Get()) {
    controller->Refresh();
  }
  // Logged for an unfinished video too, with the flag telling the two apart.
  LogClaim("REWARDED_VIDEO_FINISHED", reward, &finished);
}

void PopUpDailyLoginReward::OnDailyLoginRewardClaimed(DailyLoginReward* reward, bool isPremium) {
  // currentDay counts from 1 and is 0 before Setup, so it is checked before becoming an index: day
  // 3 uses row 2. It may also exceed the rows if their creation stopped early.
  if (currentDay >= 1 && static_cast<size_t>(currentDay) <= dailyLoginRewardElements.size()) {
    if (DailyLoginRewardElementUI* row = dailyLoginRewardElements[static_cast<size_t>(currentDay - 1)].Get()) {
      if (DailyLoginRewardContainerUI* cell = row->Cell(isPremium)) cell->MarkClaimed();
    }
  }
  UpdateClaimButtonStates();
  // The cell and buttons are updated even for a null reward; only the check of its type needs the
  // pointer.
  if (reward == nullptr) return;
  const DailyLoginRewardType type = reward->RewardType();
  if (type == DailyLoginRewardType::LegendaryPlayerSkin || type == DailyLoginRewardType::LegendaryStickSkin ||
      type == DailyLoginRewardType::LegendaryRandomSkin) {
    // Closing is what opens the store for an unlocked skin, so a legendary reward ends the pop-up
    // at once, without animation.
    Close(false);
  }
}

void PopUpDailyLoginReward::OnDailyLoginRewardSkinUnlocked(Commons::Store::Data::ProductData* product) {
  if (product == nullptr) return;
  // Stores a copy, so the product passed in need not live until Close reads it.
  unlockedSkinAfterPopUpOpened = *product;
  hasUnlockedDailyRewardSkinAfterPopupOpened = true;
}

void PopUpDailyLoginReward::OnPanelCloseButtonPressed() {
  LevelResults::InvokeFx(FxEventTypes::UI_CloseWindow);
  LevelResults::HapticImpactMedium();
  // Set before Close, so the result is already in place while the panel closes.
  SetCloseResult("no thanks");
  Close(true);
}

void PopUpDailyLoginReward::OnDailyLoginRewardClaimRequested(const DailyLoginReward& reward, bool isPremium) {
  const DailyLoginRewardType type = reward.RewardType();
  if (isPremium && (type == DailyLoginRewardType::Magnet || type == DailyLoginRewardType::Upgrade_AllPowerUps ||
                    type == DailyLoginRewardType::Upgrade_StickLengthAndFinalBoost)) {
    Close(false);
  }
}

}  // namespace vantry::Game::UI
