// Stand-ins for what the panel window and the level HUD call in pieces that are not built yet:
// the pop-ups, the in-level feedback widgets, the power-up cards, the daily
// login reward and the publisher's cross-promotion widget. An empty slot is skipped; one that
// answers a question answers "no" when empty. The issue that builds a piece replaces its slots
// with the direct call, and moves its event below to its owner.
#pragma once
#include <functional>

#include "framework/Events/Event.h"
#include "store/UI/StorePanel.h"

namespace vantry::ProjectInitializer::UI {

class UIFactory;

struct ScreenSeams {
  using Callback = std::function<void()>;

  // Pop-ups of the HUD. Check throws on a broken pop-up (missing template references); the HUD
  // calls it once at its initialisation.
  Callback popupSkinOfferCheck;
  std::function<int()> popupSkinOfferActivateLevelNumber;  // 11 when empty
  std::function<bool()> popupSkinOfferPreparePanel;         // false when empty
  std::function<void(float delay)> popupSkinOfferOpen;
  std::function<void(Callback bonusLevelRvWatched)> popUpBonusLevelRvPreparePanel;
  std::function<void(float delay)> popUpBonusLevelRvOpen;
  Callback popUpDailyLoginRewardSetup;
  std::function<void(bool isNoThanksButtonDelayed)> popUpDailyLoginRewardPreparePanel;
  std::function<void(float delay)> popUpDailyLoginRewardOpen;

  // Daily login reward system (first day false, level number 1, claimed true when empty).
  std::function<bool()> dailyLoginIsFirstDay;
  std::function<int()> dailyLoginFirstDayActivationLevelNumber;
  std::function<bool()> dailyLoginHasTodaysPremiumRewardBeenClaimed;

  // In-level widgets, in the HUD's order: flip counter, jump feedback, level-end boost text,
  // distance tracker, fever mode (Initialize); the same with the power-up cards after the boost
  // text and the gravity widget last (PrepareForLevel).
  Callback widgetsInitialize;
  Callback powerUpsPanelInitialize;
  std::function<void(int levelIndex)> widgetsPrepareForLevel;

  static ScreenSeams& Get();
  static void ResetForTests();
};

// The store screen's open/closed event, under the name the screens have used for it.
struct StorePanelEvents {
  static inline Commons::Events::Event<bool>& OnStorePanelStateUpdated = Commons::Store::UI::StorePanel::OnStorePanelStateUpdated;
};
// The developer menu's event, raised by it once it is built.
struct DeveloperMenuEvents {
  static inline Commons::Events::Event<bool> OnDeveloperMenuActiveStateChanged;
};

}  // namespace vantry::ProjectInitializer::UI
