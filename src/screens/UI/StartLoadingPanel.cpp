/*
 * Closes the loading screen once two independent conditions hold: the timed fill has ended and a
 * level has been created. The routine and the level event each set their own flag and then call
 * CheckConditionsAndClose, so either may finish last.
 */
#include "screens/UI/StartLoadingPanel.h"

#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/App.h"
#include "framework/Gameplay/Systems/AdsControllerSystem.h"
#include "framework/Init/GameSystems.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/UI/UIEvents/UIEvents.h"

namespace vantry::ProjectInitializer::UI {

ENGINE_REGISTER_COMPONENT(StartLoadingPanel, "vantry.ProjectInitializer.UI.StartLoadingPanel");

using Commons::Levels::LevelEvents;

void StartLoadingPanel::Initialize(Panel* previous, IWindow* newWindow) {
  Panel::Initialize(previous, newWindow);
  if (engine::Text* version = versionNumberTxt.Get()) version->SetText("v" + std::string(engine::App::Version()));
  isLoadingDelayOver = false;
  isLevelCreated = false;
  // Guarded so that a second Initialize does not register the handler twice.
  if (!subscribed) LevelEvents::OnLevelCreated.Subscribe<&StartLoadingPanel::LevelCreated>(this);
  subscribed = true;
}

void StartLoadingPanel::Open() {
  isOpen = true;
  SetHidden(false);
  OnOpened();
  SetFills(0.0f);
  GetTransform().SetAsLastSibling();
  StartRoutine(WaitForLoadingDelay());
}

void StartLoadingPanel::SetFills(float amount) {
  if (engine::Image* left = leftProgressBar.Get()) left->SetFillAmount(amount);
  if (engine::Image* right = rightProgressBar.Get()) right->SetFillAmount(amount);
}

engine::Routine StartLoadingPanel::WaitForLoadingDelay() {
  float t = 0.0f;
  isLoadingDelayOver = false;
  // A delay of zero or less skips the loop, so the division below never sees zero.
  while (t < firstLevelLoadingDelay) {
    const float progress = t / firstLevelLoadingDelay;
    // Squaring makes the bars start slowly and speed up: with a delay of 1 s, 0.5 s in gives a
    // fill of 0.25.
    SetFills(progress * progress);
    t += engine::Time::DeltaTime();
    co_await engine::NextFrame{};
  }
  SetFills(1.0f);
  isLoadingDelayOver = true;
  CheckConditionsAndClose();
}

void StartLoadingPanel::LevelCreated(int) {
  isLevelCreated = true;
  // A level created before Open is only recorded; the subscription stays and the routine does the
  // closing when the delay ends.
  if (!isOpen) return;
  CheckConditionsAndClose();
  LevelEvents::OnLevelCreated.Unsubscribe<&StartLoadingPanel::LevelCreated>(this);
  subscribed = false;
}

void StartLoadingPanel::CheckConditionsAndClose() {
  // Destruction is deferred, so closedForGood keeps a later call from closing and reporting twice.
  if (!isLevelCreated || !isLoadingDelayOver || closedForGood) return;
  closedForGood = true;
  if (Init::GameSystems::AdsControllerSystem) Init::GameSystems::AdsControllerSystem->ShowBannerAd();
  Close();
  Game::UI::UIEvents::TriggerStartLoadingPanelClosed();
  // Deferred to the end of the frame: this may run inside the panel's own level-created handler,
  // which still unsubscribes afterwards.
  engine::Destroy(&GetGameObject());
}

void StartLoadingPanel::OnDestroyed() {
  // Covers a panel destroyed while still listening, which would otherwise leave the event holding
  // a dead handler.
  if (subscribed) LevelEvents::OnLevelCreated.Unsubscribe<&StartLoadingPanel::LevelCreated>(this);
  subscribed = false;
}

}  // namespace vantry::ProjectInitializer::UI
