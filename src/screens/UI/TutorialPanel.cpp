/*
 * Shows the tutorial when a level starts and takes it away when the run is initiated, completed or
 * failed, or when the store or daily reward opens. Open also starts a timer that hides the timed
 * objects while the panel itself stays up. Hide and OnLevelInitiated only switch the canvases off,
 * whereas a side screen goes through Close and so also marks the panel closed.
 */
#include "screens/UI/TutorialPanel.h"

#include "framework/Init/BaseGameSystems.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/Levels/LevelSystem.h"
#include "framework/Player/PlayerEntity.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "screens/UI/ScreenSeams.h"

namespace vantry::ProjectInitializer::UI {

ENGINE_REGISTER_COMPONENT(TutorialPanel, "vantry.ProjectInitializer.UI.TutorialPanel");

using Commons::Levels::LevelEvents;
using Commons::Player::PlayerEntity;
using Game::UI::UIEvents;

void TutorialPanel::Initialize(Panel* previous, IWindow* newWindow) {
  Panel::Initialize(previous, newWindow);
  // With tutorials off nothing is subscribed, so no event opens the panel; the second test
  // prevents double subscription.
  if (!showTutorials || subscribed) return;
  LevelEvents::OnLevelStarted.Subscribe<&TutorialPanel::LevelStarted>(this);
  PlayerEntity::OnPlayerCompletedLevel.Subscribe<&TutorialPanel::Hide>(this);
  PlayerEntity::OnPlayerFailedLevel.Subscribe<&TutorialPanel::Hide>(this);
  UIEvents::OnLevelInitiated.Subscribe<&TutorialPanel::OnLevelInitiated>(this);
  UIEvents::OnDailyLoginRewardPopUpActiveStateChanged.Subscribe<&TutorialPanel::OnDailyLoginRewardPopUpActiveStateChanged>(this);
  StorePanelEvents::OnStorePanelStateUpdated.Subscribe<&TutorialPanel::OnStorePanelStateUpdated>(this);
  subscribed = true;
}

void TutorialPanel::OnDestroyed() {
  if (!subscribed) return;
  LevelEvents::OnLevelStarted.Unsubscribe<&TutorialPanel::LevelStarted>(this);
  PlayerEntity::OnPlayerCompletedLevel.Unsubscribe<&TutorialPanel::Hide>(this);
  PlayerEntity::OnPlayerFailedLevel.Unsubscribe<&TutorialPanel::Hide>(this);
  UIEvents::OnLevelInitiated.Unsubscribe<&TutorialPanel::OnLevelInitiated>(this);
  UIEvents::OnDailyLoginRewardPopUpActiveStateChanged.Unsubscribe<&TutorialPanel::OnDailyLoginRewardPopUpActiveStateChanged>(this);
  StorePanelEvents::OnStorePanelStateUpdated.Unsubscribe<&TutorialPanel::OnStorePanelStateUpdated>(this);
  subscribed = false;
}

bool TutorialPanel::ShouldShowTutorialUI(int currentLevelIndex) const {
  // Turns a level number into an index: 3 gives last = 2, so indexes 0 to 2 show the tutorial. A
  // setting of 0 gives -1, which shows it on every level.
  const int last = lastLevelWhereTutorialIsShown - 1;
  return last >= currentLevelIndex || last < 0;
}

bool TutorialPanel::ShowsForCurrentLevel() const {
  const auto& levels = Commons::Init::BaseGameSystems::LevelSystem;
  // Without a level system the level counts as index 0.
  return ShouldShowTutorialUI(levels ? levels->LevelIndex() : 0);
}

void TutorialPanel::LevelStarted(int) {
  // Skipped while a side screen is up; its closing event opens the tutorial instead.
  if (isStoreOpen || isDailyLoginRewardPopupOpen) return;
  if (ShowsForCurrentLevel()) Open();
}

void TutorialPanel::Open() {
  SetTimedObjectsActive(true);
  isOpen = true;
  SetHidden(false);
  OnOpened();
  // Stops the timer of an earlier Open, which would otherwise hide the timed objects too soon for
  // this one.
  StopRoutine(waitAndHideHandAnimationRoutine);
  waitAndHideHandAnimationRoutine = StartRoutine(WaitAndHideHandAnimation());
}

engine::Routine TutorialPanel::WaitAndHideHandAnimation() {
  // Counts real seconds, so slowing or stopping game time does not prolong the hint.
  co_await engine::WaitRealSeconds{tutorialDuration};
  SetTimedObjectsActive(false);
  // Drops the handle of the finished routine so the next Open does not try to stop it.
  waitAndHideHandAnimationRoutine = engine::RoutineHandle{};
}

void TutorialPanel::SetTimedObjectsActive(bool active) {
  for (const engine::Ref<engine::GameObject>& object : timedObjects) {
    if (engine::GameObject* alive = object.Get()) alive->SetActive(active);
  }
}

void TutorialPanel::OnLevelInitiated() {
  SetTimedObjectsActive(false);
  // The panel stays marked open and, if it has a window, is not reported closed to it.
  if (isOpen) SetHidden(true);
}

void TutorialPanel::Hide() {
  if (isOpen) SetHidden(true);
}

void TutorialPanel::OnStorePanelStateUpdated(bool hasOpened) { SideScreenChanged(isStoreOpen, hasOpened); }

void TutorialPanel::OnDailyLoginRewardPopUpActiveStateChanged(bool hasOpened) {
  SideScreenChanged(isDailyLoginRewardPopupOpen, hasOpened);
}

// Takes the flag by reference so both side screens share one path. It is updated before Close or
// Open runs, so the stored state is already current for anything they trigger.
void TutorialPanel::SideScreenChanged(bool& isSideScreenOpen, bool hasOpened) {
  isSideScreenOpen = hasOpened;
  if (hasOpened) {
    Close();
  } else if (ShowsForCurrentLevel()) {
    // Reopens without looking at the other side screen's flag.
    Open();
  }
}

}  // namespace vantry::ProjectInitializer::UI
