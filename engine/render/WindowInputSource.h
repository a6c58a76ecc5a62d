// The desktop's input source: the window's pointer, back key, pause and focus events handed to
// the input layer. Quit and size changes are not input; read them from the window.
#pragma once
#include <optional>
#include <span>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/render/WindowEvent.h"

namespace engine {

class Window;

class WindowInputSource : public InputSource {
 public:
  explicit WindowInputSource(Window& window) : window_(window) {}

  // Polls the window; every event gets the given time.
  std::span<const InputEvent> Poll(double gameTime) override;

  // The input event for a window event, or none for Quit and Resized.
  static std::optional<InputEvent> ToInput(const WindowEvent& event, double time);

 private:
  Window& window_;
  std::vector<WindowEvent> windowEvents_;
  std::vector<InputEvent> events_;
};

}  // namespace engine
