/*
 * Switches a panel's object on and off and then tells its window, if it has one. Open and Close do
 * the switching and leave the notice to OnOpened and OnClosed, so an override that skips the base
 * leaves the window untold and, in OnClosed, the panel still marked open.
 */
#include "framework/UI/Panel.h"

#include "framework/UI/IWindow.h"

namespace vantry::Commons::UI {

ENGINE_REGISTER_COMPONENT(Panel, "vantry.Commons.UI.Panel");

void Panel::Initialize(Panel* previous, IWindow* newWindow) {
  go.Reset(&GetGameObject());
  rectTM_.Reset(GetGameObject().GetComponent<engine::RectTransform>());
  window = newWindow;
  Previous_.Reset(previous);
  go->SetActive(false);
  isOpen = false;
}

void Panel::Open() {
  isOpen = true;
  if (engine::GameObject* own = go.Get()) own->SetActive(true);
  OnOpened();
}

void Panel::OnOpened() {
  if (window != nullptr) window->PanelOpened(this);
}

void Panel::Close() {
  if (engine::GameObject* own = go.Get()) own->SetActive(false);
  OnClosed();
}

void Panel::OnClosed() {
  // The window is told while IsOpen is still true; the flag drops after PanelClosed returns.
  if (window != nullptr) window->PanelClosed(this);
  isOpen = false;
}

void Panel::OnSubPanelClosed(Panel*) {}

void Panel::OnBackButtonPressed() {}

void Panel::ReturnToRootPanel() {
  Close();
  if (OnReturnToRootPanel.HasSubscribers()) OnReturnToRootPanel.Raise();
}

// The action is taken by value, so the routine holds its own copy through the wait.
engine::Routine Panel::DoAfter(std::function<void()> action, float delay) {
  co_await engine::WaitSeconds{delay};
  if (action) action();
}

void Panel::SetHidden(bool hidden) {
  // Before Initialize the panel's own object is still the one to switch.
  engine::GameObject* own = go.Get();
  if (own == nullptr && HasOwner()) own = &GetGameObject();
  if (own != nullptr) own->SetActive(!hidden);
}

}  // namespace vantry::Commons::UI
