// The owner a framework panel may report to when it opens and closes. Nothing in the game
// implements it; a window must outlive the panels it is given to.
#pragma once

namespace vantry::Commons::UI {

class Panel;

class IWindow {
 public:
  virtual ~IWindow() = default;
  // Called by the panel's OnClosed, after it has been deactivated.
  virtual void PanelClosed(Panel* panel) = 0;
  // Called by the panel's OnOpened, after it has been activated.
  virtual void PanelOpened(Panel* panel) = 0;
};

}  // namespace vantry::Commons::UI
