/*
 * Implements the open and close cycle that screens inherit, showing and hiding through cached
 * canvases and reporting to an optional window.
 */
#include "screens/UI/Panel.h"

#include "engine/platform/Trace.h"
#include "screens/UI/IWindow.h"

namespace vantry::ProjectInitializer::UI {

void Panel::Initialize(Panel* previous, IWindow* newWindow) {
  rectTM_.Reset(GetGameObject().GetComponent<engine::RectTransform>());
  canvas.Reset(GetGameObject().GetComponent<engine::Canvas>());
  childCanvases.clear();
  for (engine::Canvas* c : GetGameObject().GetComponentsInChildren<engine::Canvas>(true)) childCanvases.emplace_back(c);
  window = newWindow;
  Previous_.Reset(previous);
  // Needs the canvases cached above; run earlier, it would miss them and leave the panel visible.
  SetHidden(true);
  isOpen = false;
}

void Panel::SetHidden(bool hidden) {
  if (engine::Canvas* own = canvas.Get()) own->SetEnabled(!hidden);
  for (const engine::Ref<engine::Canvas>& c : childCanvases) {
    if (engine::Canvas* alive = c.Get()) alive->SetEnabled(!hidden);
  }
}

bool Panel::IsShown() const {
  const engine::Canvas* own = canvas.Get();
  return own != nullptr && own->Enabled();
}

void Panel::Open() {
  isOpen = true;
  SetHidden(false);
  OnOpened();
}

void Panel::Close() {
  SetHidden(true);
  OnClosed();
}

void Panel::OnOpened() {
  engine::Trace::Line("panel", "open " + GetGameObject().Name());
  if (window != nullptr) window->PanelOpened(this);
}

void Panel::OnClosed() {
  engine::Trace::Line("panel", "close " + GetGameObject().Name());
  // The window is told while isOpen is still true; the flag drops only after PanelClosed returns.
  if (window != nullptr) window->PanelClosed(this);
  isOpen = false;
}

void Panel::OnSubPanelClosed(Panel*) {}

void Panel::OnBackButtonPressed() {}

void Panel::ReturnToRootPanel() {
  // Closing first means subscribers find the panel already hidden and marked closed.
  Close();
  if (OnReturnToRootPanel.HasSubscribers()) OnReturnToRootPanel.Raise();
}

// The action is taken by value so the routine owns its copy across the wait.
engine::Routine Panel::DoAfter(std::function<void()> action, float delay) {
  co_await engine::WaitSeconds{delay};
  if (action) action();
}

}  // namespace vantry::ProjectInitializer::UI
