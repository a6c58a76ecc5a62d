// The editor stub's overlay: a rewarded panel, an interstitial panel and a banner whose buttons
// let a tester choose how an ad ends. The panels' widgets are built with the UI toolkit; the logic
// (which panel shows, what a button press reports) lives here.
#pragma once
#include <functional>
#include <stdexcept>

#include "engine/core/Component.h"

namespace vantry::Commons::Advertisements::EditorStub {

class StubAdSystemView : public engine::Component {
 public:
  enum class ButtonTypes { Skipped = 0, Watched = 1, Timeout = 2 };
  enum class PanelType { Rewarded = 0, Banner = 1, Interstitial = 2 };

  // Names the object "[Advertisement Stub]" and keeps it across scene loads, so a level scene
  // that unloads never takes the view with it.
  void Setup(engine::GameObject& uSceneObject, std::function<void(ButtonTypes, PanelType)> onClickCallback);
  // Shows only the panel of that type (throws std::out_of_range for "type" on any other value).
  void Show(PanelType type);
  void HideBanner();
  // A button of the shown panel was clicked: hides the overlay and reports.
  void Click(ButtonTypes button);

  bool CanvasEnabled() const { return canvasEnabled; }
  bool PanelShown(PanelType type) const;
  PanelType CurrentPanelType() const { return currentPanelType; }

 private:
  std::function<void(ButtonTypes, PanelType)> onClickCallback;
  PanelType currentPanelType = PanelType::Rewarded;
  bool canvasEnabled = false;
  bool rewardedShown = false;
  bool bannerShown = false;
  bool interstitialShown = false;
};

}  // namespace vantry::Commons::Advertisements::EditorStub
