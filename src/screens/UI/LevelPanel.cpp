/*
 * Drives the in-level HUD from events. Initialize fills empty slots in the shared ScreenSeams with
 * callbacks into this panel, subscribes, and prepares the widgets. From then on level creation
 * runs PrepareForLevel, level start opens the panel, launch swaps the pre-run elements for the
 * in-level ones, and a result closes it. Calls to pop-ups and widgets mostly go through the seams,
 * so a slot filled elsewhere takes precedence over the panel's own object. OnDestroyed undoes both
 * the subscriptions and the slots filled here.
 */
#include "screens/UI/LevelPanel.h"

#include <exception>

#include "engine/platform/Log.h"
#include "engine/services/PublisherSdk.h"
#include "engine/ui/UiMethods.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Init/GameSystems.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/Levels/LevelSystem.h"
#include "framework/Player/PlayerEntity.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "gameplay/Systems/PowerUpSystem.h"
#include "gameplay/UI/PowerUps/PowerUpsPanelUI.h"
#include "screens/Feedback/FeverModeUI.h"
#include "screens/Feedback/GravityChangeUI.h"
#include "screens/Feedback/JumpFeedbackUI.h"
#include "screens/Feedback/LevelEndBoostUI.h"
#include "screens/Feedback/LevelEndDistanceTrackerUI.h"
#include "screens/Feedback/PlayerFlipCounterUI.h"
#include "screens/Popups/PopUpBonusLevelRv.h"
#include "screens/Popups/PopupSkinOffer.h"
#include "screens/Results/LevelResultSeams.h"
#include "screens/UI/ScreenSeams.h"

namespace vantry::Game::UI {

ENGINE_REGISTER_COMPONENT(LevelPanel, "vantry.Game.UI.LevelPanel");

namespace {
// Runs during static initialisation and binds each method to the name the UI looks it up by, so
// renaming a string breaks the buttons that use it.
[[maybe_unused]] const bool g_methods = [] {
  engine::UiMethods::Register<LevelPanel>("ResetLevel", &LevelPanel::ResetLevel);
  engine::UiMethods::Register<LevelPanel>("OnStoreOpenButtonPressed", &LevelPanel::OnStoreOpenButtonPressed);
  engine::UiMethods::Register<LevelPanel>("OnDailyLoginRewardButtonPressed", &LevelPanel::OnDailyLoginRewardButtonPressed);
  return true;
}();

using Commons::Levels::LevelEvents;
using Commons::Player::PlayerEntity;
using ProjectInitializer::Init::GameSystems;
using ProjectInitializer::UI::DeveloperMenuEvents;
using ProjectInitializer::UI::ScreenSeams;
using ProjectInitializer::UI::StorePanelEvents;

constexpr const char* kBonusLevelsEnabled = "bonusLevelsEnabled";
constexpr const char* kBonusLevelRvEnabled = "bonusLevelRvEnabled";
constexpr const char* kDailyLoginBonusEnabled = "dailyLoginBonusEnabled";

// Calls a seam that returns a value, or yields whenEmpty if nothing filled it. The fallback at
// each call site therefore decides how the HUD behaves without that feature.
template <class R, class... Args>
R AskSeam(const std::function<R(Args...)>& seam, R whenEmpty, Args... args) {
  return seam ? seam(args...) : whenEmpty;
}

// An empty seam is skipped silently, which makes the feature behind it optional.
template <class... Args>
void CallSeam(const std::function<void(Args...)>& seam, Args... args) {
  if (seam) seam(args...);
}

}  // namespace

void LevelPanel::Initialize(Panel* previous, IWindow* newWindow) {
  Panel::Initialize(previous, newWindow);
  // The seams must be filled before widgetsInitialize and CheckPopups use them; otherwise this
  // panel's own widgets and pop-up would be passed over.
  FillSeams();
  if (!subscribed) Subscribe(true);
  CallSeam(ScreenSeams::Get().widgetsInitialize);
  // Stays hidden until PrepareDailyLogin decides to show it for a created level.
  if (engine::Button* daily = dailyLoginRewardButton.Get()) daily->GetGameObject().SetActive(false);
  CheckPopups();
}

void LevelPanel::FillSeams() {
  ScreenSeams& seams = ScreenSeams::Get();
  // The seams are shared and may be called after this panel has gone, so the callbacks capture
  // this Ref and check it instead of holding a raw this.
  const engine::Ref<LevelPanel> alive(this);
  // A slot filled here is emptied again when the HUD goes, so a later HUD fills it anew.
  auto FillIfEmpty = [this](auto& slot, auto fill) {
    // A slot somebody else filled is left alone and not recorded, so OnDestroyed will not empty
    // it.
    if (slot) return;
    slot = std::move(fill);
    filledSeams.push_back([&slot] { slot = nullptr; });
  };
  // Without a pop-up object the slots stay empty, and callers get their AskSeam fallbacks. The
  // callbacks check the reference again because the pop-up can disappear after this point.
  if (popupSkinOffer.Get() != nullptr) {
    FillIfEmpty(seams.popupSkinOfferCheck, [alive] {
      if (LevelPanel* hud = alive.Get(); hud != nullptr && hud->popupSkinOffer.Get() != nullptr) hud->popupSkinOffer->CheckReferences();
    });
    FillIfEmpty(seams.popupSkinOfferActivateLevelNumber, [alive] {
      LevelPanel* hud = alive.Get();
      // The same 11 is the fallback in PrepareSkinOffer, so a vanished pop-up and an empty seam
      // give the same activation level.
      return hud != nullptr && hud->popupSkinOffer.Get() != nullptr ? hud->popupSkinOffer->PopUpActivateLevelNumber() : 11;
    });
    FillIfEmpty(seams.popupSkinOfferPreparePanel, [alive] {
      LevelPanel* hud = alive.Get();
      return hud != nullptr && hud->popupSkinOffer.Get() != nullptr && hud->popupSkinOffer->PreparePanel();
    });
    FillIfEmpty(seams.popupSkinOfferOpen, [alive](float delay) {
      if (LevelPanel* hud = alive.Get(); hud != nullptr && hud->popupSkinOffer.Get() != nullptr) hud->popupSkinOffer->Open(delay);
    });
  }
  if (popUpBonusLevelRv.Get() != nullptr) {
    FillIfEmpty(seams.popUpBonusLevelRvPreparePanel, [alive](ScreenSeams::Callback watched) {
      if (LevelPanel* hud = alive.Get(); hud != nullptr && hud->popUpBonusLevelRv.Get() != nullptr) {
        hud->popUpBonusLevelRv->PreparePanel(std::move(watched));
      }
    });
    FillIfEmpty(seams.popUpBonusLevelRvOpen, [alive](float delay) {
      if (LevelPanel* hud = alive.Get(); hud != nullptr && hud->popUpBonusLevelRv.Get() != nullptr) hud->popUpBonusLevelRv->Open(delay);
    });
  }
  FillIfEmpty(seams.widgetsInitialize, [alive] {
    if (LevelPanel* hud = alive.Get()) hud->InitializeWidgets();
  });
  FillIfEmpty(seams.powerUpsPanelInitialize, [alive] {
    LevelPanel* hud = alive.Get();
    if (hud == nullptr || hud->powerUpsPanelUI.Get() == nullptr) return;
    std::vector<Gameplay::Systems::PowerUp*> powerUps;
    // Without a power-up system the panel is still initialised, with an empty list.
    if (GameSystems::PowerUpSystem) powerUps = GameSystems::PowerUpSystem->PowerUpsArray();
    hud->powerUpsPanelUI->Initialize(powerUps);
  });
  // The level index is part of the seam's signature but is not needed by the HUD's own widgets.
  FillIfEmpty(seams.widgetsPrepareForLevel, [alive](int) {
    if (LevelPanel* hud = alive.Get()) hud->PrepareWidgetsForLevel();
  });
}

// Each widget is optional and skipped when its reference is null. The power-ups panel is not among
// them: it has its own seam, called when the first level is created.
void LevelPanel::InitializeWidgets() {
  if (PlayerFlipCounterUI* w = playerFlipCounterUI.Get()) w->Initialize();
  if (JumpFeedbackUI* w = jumpFeedbackUI.Get()) w->Initialize();
  if (LevelEndBoostUI* w = levelEndBoostUI.Get()) w->Initialize();
  if (LevelEndDistanceTrackerUI* w = levelEndDistanceTrackerUI.Get()) w->Initialize();
  if (FeverModeUI* w = feverModeUI.Get()) w->Initialize();
}

// Runs for each created level through widgetsPrepareForLevel, and also covers the power-ups and
// gravity widgets that InitializeWidgets does not touch.
void LevelPanel::PrepareWidgetsForLevel() {
  if (PlayerFlipCounterUI* w = playerFlipCounterUI.Get()) w->PrepareForLevel();
  if (JumpFeedbackUI* w = jumpFeedbackUI.Get()) w->PrepareForLevel();
  if (LevelEndBoostUI* w = levelEndBoostUI.Get()) w->PrepareForLevel();
  if (PowerUpsPanelUI* w = powerUpsPanelUI.Get()) w->PrepareForLevel();
  if (LevelEndDistanceTrackerUI* w = levelEndDistanceTrackerUI.Get()) w->PrepareForLevel();
  if (FeverModeUI* w = feverModeUI.Get()) w->PrepareForLevel();
  if (GravityChangeUI* w = gravityChangeUI.Get()) w->PrepareForLevel();
}

void LevelPanel::CheckPopups() {
  // A broken pop-up must not surface inside the level-created dispatch, where it would stop the
  // handlers after this one (the level's own) and so the level from starting.
  try {
    CallSeam(ScreenSeams::Get().popupSkinOfferCheck);
  } catch (const std::exception& error) {
    // PrepareSkinOffer tests this flag first, so one failure turns the offer off for the life of
    // this panel.
    skinOfferUsable = false;
    engine::Log::Error(std::string("[LevelPanel] the skin offer pop-up is not usable and will not be offered: ") + error.what());
  }
}

// The two lists must mirror each other: a handler added only to the first would stay bound to the
// panel after OnDestroyed.
void LevelPanel::Subscribe(bool on) {
  subscribed = on;
  if (on) {
    LevelEvents::OnLevelStarted.Subscribe<&LevelPanel::LevelStarted>(this);
    // Completing and failing share one handler, since both only need the restart button hidden.
    PlayerEntity::OnPlayerCompletedLevel.Subscribe<&LevelPanel::PlayerFinishedLevel>(this);
    PlayerEntity::OnPlayerFailedLevel.Subscribe<&LevelPanel::PlayerFinishedLevel>(this);
    LevelEvents::OnLevelResulted.Subscribe<&LevelPanel::LevelResulted>(this);
    LevelEvents::OnLevelCreated.Subscribe<&LevelPanel::PrepareForLevel>(this);
    Gameplay::GameplayEvents::OnLevelInitiated.Subscribe<&LevelPanel::OnLevelInitiated>(this);
    StorePanelEvents::OnStorePanelStateUpdated.Subscribe<&LevelPanel::OnStorePanelStateUpdated>(this);
    UIEvents::OnStartLoadingPanelClosed.Subscribe<&LevelPanel::OnStartLoadingPanelClosed>(this);
    DeveloperMenuEvents::OnDeveloperMenuActiveStateChanged.Subscribe<&LevelPanel::OnDeveloperMenuActiveStateChanged>(this);
    return;
  }
  LevelEvents::OnLevelStarted.Unsubscribe<&LevelPanel::LevelStarted>(this);
  PlayerEntity::OnPlayerCompletedLevel.Unsubscribe<&LevelPanel::PlayerFinishedLevel>(this);
  PlayerEntity::OnPlayerFailedLevel.Unsubscribe<&LevelPanel::PlayerFinishedLevel>(this);
  LevelEvents::OnLevelResulted.Unsubscribe<&LevelPanel::LevelResulted>(this);
  LevelEvents::OnLevelCreated.Unsubscribe<&LevelPanel::PrepareForLevel>(this);
  Gameplay::GameplayEvents::OnLevelInitiated.Unsubscribe<&LevelPanel::OnLevelInitiated>(this);
  StorePanelEvents::OnStorePanelStateUpdated.Unsubscribe<&LevelPanel::OnStorePanelStateUpdated>(this);
  UIEvents::OnStartLoadingPanelClosed.Unsubscribe<&LevelPanel::OnStartLoadingPanelClosed>(this);
  DeveloperMenuEvents::OnDeveloperMenuActiveStateChanged.Unsubscribe<&LevelPanel::OnDeveloperMenuActiveStateChanged>(this);
}

void LevelPanel::OnDestroyed() {
  if (subscribed) Subscribe(false);
  // Each entry empties one slot that FillSeams filled.
  for (const auto& empty : filledSeams) empty();
  filledSeams.clear();
}

void LevelPanel::SetResetButtonActive(bool active) {
  if (engine::GameObject* reset = resetButton.Get()) reset->SetActive(active);
}

bool LevelPanel::IsBonusLevel() const {
  if (!LevelResults::AbSwitch(kBonusLevelsEnabled) || !GameSystems::LevelSystem) return false;
  // Starts as false, so a level for which the property is not written counts as an ordinary one.
  bool isBonusLevel = false;
  GameSystems::LevelSystem->TryGetLevelProperty("isBonusLevel", isBonusLevel);
  return isBonusLevel;
}

bool LevelPanel::CrossPromoAllowed() const {
  // The comparison is strict and the index counts from 0: with the default threshold of 2, index 2
  // is still refused and index 3, shown as level 4, is the first allowed.
  return crossPromoLevelIndexThreshold < static_cast<float>(LevelResults::LevelIndex());
}

void LevelPanel::Open() {
  SetResetButtonActive(true);
  if (IsBonusLevel()) SetResetButtonActive(false);
  // The state is set and the panel shown before OnOpened, which matches the order IWindow promises
  // to PanelOpened.
  isOpen = true;
  SetHidden(false);
  OnOpened();
}

// Handles each created level, before the run. One-time setup comes first, so the magnet button and
// power-ups panel are initialised before they are prepared; then the widgets and counters are put
// in their pre-run state, and last the skin offer, bonus level and daily login decide on their
// pop-ups.
void LevelPanel::PrepareForLevel(int levelIndex) {
  ScreenSeams& seams = ScreenSeams::Get();
  if (engine::GameObject* preRun = preRunCanvasObject.Get()) preRun->SetActive(true);
  // This waits for the first created level rather than Initialize, and the flag keeps later levels
  // from repeating it.
  if (!hasFirstLevelLoaded) {
    hasFirstLevelLoaded = true;
    CallSeam(seams.powerUpsPanelInitialize);
    if (MagnetTimerUI* timer = magnetTimerUI.Get()) timer->Initialize();
    if (MagnetRvButton* magnet = magnetRvButton.Get(); magnet != nullptr && isMagnetRvButtonEnabled) magnet->Initialize();
    if (LevelResults::AbSwitch(kDailyLoginBonusEnabled)) CallSeam(seams.popUpDailyLoginRewardSetup);
  }
  CallSeam(seams.widgetsPrepareForLevel, levelIndex);
  // Before launch the owned amount is visible and the collected one hidden; OnLevelInitiated swaps
  // them.
  if (CurrencyDisplayUI* owned = currencyDisplayUI.Get()) owned->Show();
  if (CurrencyCollectedInLevelDisplayUI* collected = currencyCollectedInLevelDisplayUI.Get()) collected->Hide();
  if (MagnetRvButton* magnet = magnetRvButton.Get(); magnet != nullptr && isMagnetRvButtonEnabled) magnet->PrepareForLevel(levelIndex);
  PrepareSkinOffer(levelIndex);
  PrepareBonusLevel();
  PrepareDailyLogin(levelIndex);
}

void LevelPanel::PrepareSkinOffer(int levelIndex) {
  ScreenSeams& seams = ScreenSeams::Get();
  // The activation level is numbered from 1 and levelIndex from 0, so the fallback of 11 matches
  // index 10 only.
  if (!skinOfferUsable || AskSeam(seams.popupSkinOfferActivateLevelNumber, 11) != levelIndex + 1) return;
  bool prepared = false;
  try {
    prepared = AskSeam(seams.popupSkinOfferPreparePanel, false);
  } catch (const std::exception& error) {
    // Inside the level-created dispatch: the level must still start.
    skinOfferUsable = false;
    engine::Log::Error(std::string("[LevelPanel] the skin offer pop-up is not usable and will not be offered: ") + error.what());
  }
  // After an exception prepared is still false, so a pop-up that failed to prepare is not opened.
  if (prepared) CallSeam(seams.popupSkinOfferOpen, 0.0f);
}

void LevelPanel::PrepareBonusLevel() {
  // With bonus levels switched off, neither the banner nor the restart button is touched here.
  if (!LevelResults::AbSwitch(kBonusLevelsEnabled)) return;
  // Clears a banner left over from the previous level before this one may show its own.
  if (LevelBanner* banner = bonusLevelBanner.Get()) banner->ResetBanner();
  const bool isBonusLevel = IsBonusLevel();
  if (isBonusLevel) {
    if (LevelResults::AbSwitch(kBonusLevelRvEnabled)) {
      ScreenSeams& seams = ScreenSeams::Get();
      // With the pop-up enabled, the banner is not shown here but handed over as a callback for
      // the pop-up to run. The callback holds a Ref because it may run after the panel has gone.
      CallSeam(seams.popUpBonusLevelRvPreparePanel, ScreenSeams::Callback([alive = engine::Ref<LevelPanel>(this)] {
                 if (LevelPanel* panel = alive.Get()) panel->DisplayBonusBanner();
               }));
      CallSeam(seams.popUpBonusLevelRvOpen, 0.0f);
    } else {
      DisplayBonusBanner();
    }
  }
  // A bonus level cannot be restarted from the HUD; Open applies the same rule when the level
  // starts.
  SetResetButtonActive(!isBonusLevel);
}

void LevelPanel::DisplayBonusBanner() {
  if (LevelBanner* banner = bonusLevelBanner.Get()) banner->Display();
}

// Past the first day the button is simply shown. On the first day it depends on an activation
// level numbered from 1: with 3, the button appears from index 2 on, and the pop-up opens by
// itself only at index 2, provided today's premium reward is unclaimed.
void LevelPanel::PrepareDailyLogin(int levelIndex) {
  if (!LevelResults::AbSwitch(kDailyLoginBonusEnabled)) return;
  ScreenSeams& seams = ScreenSeams::Get();
  engine::GameObject* button = dailyLoginRewardButton.Get() ? &dailyLoginRewardButton->GetGameObject() : nullptr;
  if (!AskSeam(seams.dailyLoginIsFirstDay, false)) {
    if (button != nullptr) button->SetActive(true);
    return;
  }
  const int activationLevelNumber = AskSeam(seams.dailyLoginFirstDayActivationLevelNumber, 1);
  if (button != nullptr) button->SetActive(levelIndex >= activationLevelNumber - 1);
  // The fallback of true treats an unanswered question as already claimed, so no pop-up opens
  // without a daily login system behind the seam.
  if (levelIndex + 1 == activationLevelNumber && !AskSeam(seams.dailyLoginHasTodaysPremiumRewardBeenClaimed, true)) {
    OpenDailyLoginPopup(false);
  }
}

void LevelPanel::OpenDailyLoginPopup(bool isNoThanksButtonDelayed) {
  ScreenSeams& seams = ScreenSeams::Get();
  // The pop-up is prepared before it is opened, so the button delay is already set when it
  // appears.
  CallSeam(seams.popUpDailyLoginRewardPreparePanel, isNoThanksButtonDelayed);
  CallSeam(seams.popUpDailyLoginRewardOpen, 0.0f);
}

void LevelPanel::LevelStarted(int) {
  if (engine::Text* text = levelNumber.Get()) {
    std::string number = kLevelNumberFormat;
    // Index 0 gives "LEVEL 1". The format must keep its {0}: without it find returns npos and
    // replace throws std::out_of_range.
    number.replace(number.find("{0}"), 3, std::to_string(LevelResults::LevelIndex() + 1));
    text->SetText(std::move(number));
  }
  // The number above is refreshed even if the panel is already open; opening and the cross
  // promotion are not repeated.
  if (isOpen) return;
  Open();
  if (CrossPromoAllowed()) engine::PublisherSdk::ShowCrossPromotion();
}

// Launch ends the pre-run state that PrepareForLevel set up, including the cross promotion that
// LevelStarted may have shown.
void LevelPanel::OnLevelInitiated() {
  if (engine::GameObject* preRun = preRunCanvasObject.Get()) preRun->SetActive(false);
  if (CurrencyDisplayUI* owned = currencyDisplayUI.Get()) owned->Hide();
  if (CurrencyCollectedInLevelDisplayUI* collected = currencyCollectedInLevelDisplayUI.Get()) collected->Show();
  engine::PublisherSdk::HideCrossPromotion();
}

// While the store is open both the HUD and the cross promotion are away. On return the promotion
// has to pass the level threshold again, while the HUD opens either way.
void LevelPanel::OnStorePanelStateUpdated(bool hasOpened) {
  if (hasOpened) {
    engine::PublisherSdk::HideCrossPromotion();
    Close();
    return;
  }
  if (CrossPromoAllowed()) engine::PublisherSdk::ShowCrossPromotion();
  Open();
}

void LevelPanel::PlayerFinishedLevel() { SetResetButtonActive(false); }

void LevelPanel::LevelResulted(int, bool) {
  // The panel may already be closed, for instance by the store, so it is not closed a second time.
  if (isOpen) Close();
}

void LevelPanel::ResetLevel() {
  // Closing first matters for the restart: LevelStarted returns early on a panel that is still
  // open and would not run Open again.
  Close();
  LevelResults::InvokeFx(Gameplay::Fx::FxEventTypes::UINextButton);
  LevelResults::HapticImpactMedium();
  // The interstitial gets the level number counted from 1, and it is requested before the level
  // restarts.
  LevelResults::ShowInterstitial(LevelResults::LevelIndex() + 1, "Level_Restarted");
  if (GameSystems::LevelSystem) GameSystems::LevelSystem->RestartLevel(true);
}

void LevelPanel::OnStoreOpenButtonPressed() {
  // Before the store has loaded its record there is nothing to show.
  if (GameSystems::StoreSystem && Commons::Store::StoreSystem::IsInitialized) GameSystems::StoreSystem->OpenStore();
}

void LevelPanel::OnDailyLoginRewardButtonPressed() {
  // The player asked for the pop-up here, so its no-thanks button is not delayed, unlike in
  // OnStartLoadingPanelClosed.
  if (LevelResults::AbSwitch(kDailyLoginBonusEnabled)) OpenDailyLoginPopup(false);
}

// Follows the argument alone; the level threshold in CrossPromoAllowed is not consulted.
void LevelPanel::ToggleOmbrelCrossPromo(bool isActive) {
  if (isActive) {
    engine::PublisherSdk::ShowCrossPromotion();
  } else {
    engine::PublisherSdk::HideCrossPromotion();
  }
}

void LevelPanel::OnStartLoadingPanelClosed() {
  if (!LevelResults::AbSwitch(kDailyLoginBonusEnabled)) return;
  ScreenSeams& seams = ScreenSeams::Get();
  if (AskSeam(seams.dailyLoginHasTodaysPremiumRewardBeenClaimed, true)) return;
  // On the first day, levels up to and including the activation level are left to
  // PrepareDailyLogin, which opens the pop-up there itself. With activation level 3, indices 0 to
  // 2 return here and index 3 goes on to open it.
  if (AskSeam(seams.dailyLoginIsFirstDay, false) &&
      LevelResults::LevelIndex() <= AskSeam(seams.dailyLoginFirstDayActivationLevelNumber, 1) - 1) {
    return;
  }
  OpenDailyLoginPopup(true);
}

void LevelPanel::OnDeveloperMenuActiveStateChanged(bool) {}

}  // namespace vantry::Game::UI
