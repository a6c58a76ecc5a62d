// Base of every game screen. A panel's objects stay active for the whole run: hiding, closing and
// the initial state only switch its canvases off, so a hidden panel keeps its state, its
// routines and its event subscriptions. Panels given a window are stacked by it while open.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/Events/Event.h"

namespace vantry::ProjectInitializer::UI {

class IWindow;

class Panel : public engine::Component {
 public:
  // Raised by ReturnToRootPanel after the panel has closed.
  Commons::Events::Event<> OnReturnToRootPanel;

  engine::RectTransform* rectTM() const { return rectTM_.Get(); }
  void SetRectTM(engine::RectTransform* rect) { rectTM_.Reset(rect); }
  Panel* Previous() const { return Previous_.Get(); }
  void SetPrevious(Panel* previous) { Previous_.Reset(previous); }
  bool IsOpen() const { return isOpen; }
  // true disables the own canvas and every canvas cached at Initialize; false enables them.
  void SetHidden(bool hidden);
  // Whether the own canvas is switched on (the panel can be seen when it is open).
  bool IsShown() const;

  // Caches the rectangle and the canvases of the hierarchy (inactive children included), keeps
  // the window and the previous panel, hides the panel and marks it closed. Subclasses call it
  // first.
  virtual void Initialize(Panel* previous, IWindow* window);
  // Marks the panel open, shows it, then OnOpened (which stacks it when it has a window).
  virtual void Open();
  // Hides the panel, then OnClosed (which unstacks it and marks it closed).
  virtual void Close();
  virtual void OnSubPanelClosed(Panel* panel);
  // Called by the window on the top stacked panel when the device back key goes down.
  virtual void OnBackButtonPressed();

  // Close, then raises OnReturnToRootPanel when it has subscribers.
  void ReturnToRootPanel();
  // A routine to start on this panel: waits delay seconds of scaled game time, then calls action
  // when there is one.
  engine::Routine DoAfter(std::function<void()> action, float delay);

 protected:
  virtual void OnClosed();
  virtual void OnOpened();

  engine::Ref<engine::RectTransform> rectTM_;
  engine::Ref<Panel> Previous_;
  IWindow* window = nullptr;
  bool isOpen = false;
  engine::Ref<engine::Canvas> canvas;
  std::vector<engine::Ref<engine::Canvas>> childCanvases;
};

}  // namespace vantry::ProjectInitializer::UI
