// The framework's screen-panel base (the store screen derives from it): a panel is inactive
// from Initialize until Open, and Close deactivates it again. Subclasses extend the virtual
// steps and call the base's. Hiding a panel switches its object off without closing it.
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "framework/Events/Event.h"

namespace vantry::Commons::UI {

class IWindow;

class Panel : public engine::Component {
 public:
  // Raised by ReturnToRootPanel after the panel has closed; handlers run in subscription order
  // and may open other panels.
  Events::Event<> OnReturnToRootPanel;

  engine::RectTransform* rectTM() const { return rectTM_.Get(); }
  // The panel this one was opened from, or nullptr.
  Panel* Previous() const { return Previous_.Get(); }
  bool IsOpen() const { return isOpen; }

  // Keeps the own object, rectangle, window and previous panel, and deactivates the object.
  virtual void Initialize(Panel* previous, IWindow* window);
  // Marks the panel open, activates it, then calls OnOpened.
  virtual void Open();
  // Deactivates the panel, then calls OnClosed (which marks it closed).
  virtual void Close();
  virtual void OnClosed();
  virtual void OnOpened();
  // Hooks for subclasses; the base does nothing.
  virtual void OnSubPanelClosed(Panel* panel);
  virtual void OnBackButtonPressed();

  // Closes (through the virtual Close), then raises OnReturnToRootPanel.
  void ReturnToRootPanel();
  // A routine to start on this panel: waits delay seconds of game time, then calls action
  // (when there is one), once.
  engine::Routine DoAfter(std::function<void()> action, float delay);
  // true deactivates the panel's object, false activates it; IsOpen is left as it is.
  void SetHidden(bool hidden);

 protected:
  engine::Ref<engine::RectTransform> rectTM_;
  engine::Ref<Panel> Previous_;
  engine::Ref<engine::GameObject> go;
  IWindow* window = nullptr;
  bool isOpen = false;
};

}  // namespace vantry::Commons::UI
