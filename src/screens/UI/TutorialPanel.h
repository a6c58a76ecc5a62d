// The hand-animation overlay over the first levels: it opens when a qualifying level starts,
// hides when the rider is launched or the level ends, steps aside while the store or the daily
// login pop-up is open, and switches its hand objects off after tutorialDuration real seconds.
// Never stacked; without showTutorials it is inert.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "screens/UI/Panel.h"

namespace vantry::ProjectInitializer::UI {

class TutorialPanel : public Panel {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("showTutorials", &TutorialPanel::showTutorials);
    f.Field("lastLevelWhereTutorialIsShown", &TutorialPanel::lastLevelWhereTutorialIsShown);
    f.Field("timedObjects", &TutorialPanel::timedObjects);
    f.Field("tutorialDuration", &TutorialPanel::tutorialDuration);
  }

  void Initialize(Panel* previous, IWindow* window) override;
  // Shows the hand objects, opens, and (re)starts the real-time hide of the hand objects.
  void Open() override;
  void OnDestroyed() override;

  // The overlay belongs to stored level indices 0 to L - 1, and to every level when L <= 0.
  bool ShouldShowTutorialUI(int currentLevelIndex) const;

  bool showTutorials = false;
  int lastLevelWhereTutorialIsShown = 0;
  std::vector<engine::Ref<engine::GameObject>> timedObjects;
  float tutorialDuration = 0.0f;

 private:
  void LevelStarted(int level);
  void Hide();
  void OnLevelInitiated();
  void OnDailyLoginRewardPopUpActiveStateChanged(bool hasOpened);
  void OnStorePanelStateUpdated(bool hasOpened);
  // The store screen or the daily login pop-up opened or closed.
  void SideScreenChanged(bool& isSideScreenOpen, bool hasOpened);
  void SetTimedObjectsActive(bool active);
  bool ShowsForCurrentLevel() const;
  engine::Routine WaitAndHideHandAnimation();

  engine::RoutineHandle waitAndHideHandAnimationRoutine;
  bool isStoreOpen = false;
  bool isDailyLoginRewardPopupOpen = false;
  bool subscribed = false;
};

}  // namespace vantry::ProjectInitializer::UI
