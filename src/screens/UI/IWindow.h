// The owner of the game's panel stack: panels that were given a window report to it when they
// open and close. Implemented by Window.
#pragma once

namespace vantry::ProjectInitializer::UI {

class Panel;

class IWindow {
 public:
  virtual ~IWindow() = default;
  // Called from Panel::OnClosed, before the panel marks itself closed.
  virtual void PanelClosed(Panel* panel) = 0;
  // Called from Panel::OnOpened, after the panel marked itself open and was shown.
  virtual void PanelOpened(Panel* panel) = 0;
};

}  // namespace vantry::ProjectInitializer::UI
