// A pop-up with a rewarded-video button and a no-thanks button that appears after a delay: the
// part the rewarded-video pop-ups share. The buttons act only while the pop-up is open, so a
// second press during the closing animation does nothing.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "screens/Popups/PopupPanel.h"
#include "screens/Popups/RvButtonInteractivityController.h"
#include "screens/Popups/ScreenFader.h"

namespace vantry::Commons::Store {
class StoreSystem;
}

namespace vantry::Game::UI {

class RvPopupPanel : public PopupPanel {
 public:
  template <class F>
  static void Describe(F& f) {
    PopupPanel::Describe(f);
    f.Field("rvButton", &RvPopupPanel::rvButton);
    f.Field("noThanksButton", &RvPopupPanel::noThanksButton);
    f.Field("noThanksButtonEnableDelay", &RvPopupPanel::noThanksButtonEnableDelay);
    f.Field("rvButtonInteractivityController", &RvPopupPanel::rvButtonInteractivityController);
    f.Field("screenFader", &RvPopupPanel::screenFader);
  }

  // Base open; the video button refreshed; no-thanks after its delay; the screen darkened.
  void Open(float delay) override;
  // Base close; the screen lightened.
  void Close(bool isAnimated) override;

  // With a delay above 0, sets the no-thanks button's object active = isEnabled when a game-time
  // timer of that length runs out (only the latest such timer acts); otherwise at once, which
  // also drops a pending one.
  void ToggleNoThanksButton(bool isEnabled, float delay);

  // The store once it has loaded its catalogue and record; nullptr before.
  static Commons::Store::StoreSystem* ReadyStore();

  virtual void OnRvButtonPressed() = 0;
  virtual void OnNoThanksButtonPressed() = 0;

  engine::Ref<engine::Button> rvButton;
  engine::Ref<engine::Button> noThanksButton;
  float noThanksButtonEnableDelay = 2.0f;
  engine::Ref<RvButtonInteractivityController> rvButtonInteractivityController;
  engine::Ref<ScreenFader> screenFader;  // may be absent

 protected:
  RvPopupPanel() = default;

  void SetRvButtonInteractable(bool interactable);
  void RefreshRvButton();
  // Shows a rewarded video of the type when one is available (otherwise nothing); the result
  // reaches onResult while the pop-up still exists, after which it is reported to analytics.
  void ShowRewardedVideo(const std::string& rewardedType, std::function<void(bool watched)> onResult);
  static void ReportRewardedVideo(const std::string& rewardedType, bool watched);
  // The medium impact pulse of a press.
  static void Haptic();

  std::string noThanksDelayTimerId;
};

}  // namespace vantry::Game::UI
