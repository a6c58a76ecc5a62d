/*
 * Subscribes to the ads controller once and sets the button and the two icons from its current
 * availability. Creation and enabling both try to subscribe, so an ads controller that did not
 * exist at creation is picked up at a later enabling. Updates go through Refresh, and destruction
 * ends the subscription.
 */
#include "screens/Popups/RvButtonInteractivityController.h"

#include "framework/Gameplay/Systems/AdsControllerSystem.h"
#include "framework/Init/GameSystems.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::RvButtonInteractivityController,
                          "vantry.Game.UI.RvButtonInteractivityController");

namespace vantry::Game::UI {

using ProjectInitializer::Init::GameSystems;

void RvButtonInteractivityController::Initialize() {
  if (isInitialized || !GameSystems::AdsControllerSystem) return;
  isInitialized = true;
  videoLoadedToken = GameSystems::AdsControllerSystem->SubscribeOnRewardedVideoLoaded(
      [alive = engine::Ref<RvButtonInteractivityController>(this)](bool hasLoaded) {
        if (RvButtonInteractivityController* controller = alive.Get()) controller->OnRewardedVideoLoaded(hasLoaded);
      });
}

void RvButtonInteractivityController::OnEnabled() {
  Initialize();
  Refresh();
}

void RvButtonInteractivityController::OnDestroyed() {
  if (!isInitialized) return;
  isInitialized = false;
  if (GameSystems::AdsControllerSystem) GameSystems::AdsControllerSystem->UnSubscribeOnRewardedVideoLoaded(videoLoadedToken);
}

void RvButtonInteractivityController::Refresh() {
  // A missing ads controller counts as no video: the button goes off and the loading icon shows.
  const bool available = GameSystems::AdsControllerSystem && GameSystems::AdsControllerSystem->IsRewardedVideoAvailable();
  if (handleButtonInteractableState) {
    if (engine::Button* button = rvButton.Get()) button->interactable = available;
  }
  if (engine::GameObject* icon = rvIcon.Get()) icon->SetActive(available);
  if (engine::GameObject* icon = loadingIcon.Get()) icon->SetActive(!available);
}

// Ignores the reported flag and asks the controller afresh, so the event and an enabling follow
// the same rule.
void RvButtonInteractivityController::OnRewardedVideoLoaded(bool) { Refresh(); }

}  // namespace vantry::Game::UI
