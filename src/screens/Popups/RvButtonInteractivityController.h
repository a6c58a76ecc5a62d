// Keeps a rewarded-video button in step with the video availability: interactable (unless told
// not to handle that) and showing the video icon while a video is ready, the loading icon while
// none is. Refreshes when enabled and whenever the ads controller reports a loaded video.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "framework/Events/Event.h"

namespace vantry::Game::UI {

class RvButtonInteractivityController : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("handleButtonInteractableState", &RvButtonInteractivityController::handleButtonInteractableState);
    f.Field("rvButton", &RvButtonInteractivityController::rvButton);
    f.Field("rvIcon", &RvButtonInteractivityController::rvIcon);
    f.Field("loadingIcon", &RvButtonInteractivityController::loadingIcon);
  }

  // Created: Initialize. Enabled: Initialize when needed, then Refresh. Destroyed: unsubscribes.
  void OnCreated() override { Initialize(); }
  void OnEnabled() override;
  void OnDestroyed() override;

  // Once: listens to the ads controller's rewarded-video loaded notification.
  void Initialize();
  void Refresh();
  void SetHandleButtonInteractableState(bool state) { handleButtonInteractableState = state; }
  void OnRewardedVideoLoaded(bool hasLoaded);

  bool handleButtonInteractableState = true;
  engine::Ref<engine::Button> rvButton;
  engine::Ref<engine::GameObject> rvIcon;
  engine::Ref<engine::GameObject> loadingIcon;

 private:
  bool isInitialized = false;
  Commons::Events::EventToken videoLoadedToken{};
};

}  // namespace vantry::Game::UI
