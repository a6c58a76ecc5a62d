// What the window reports each frame, already in the input layer's terms: one pointer (the mouse,
// or the first finger through the mouse, with id -1) in screen pixels from the bottom-left, the
// device back key (Esc), pause/resume, focus and size changes, and the request to quit.
#pragma once
#include <glm/glm.hpp>

namespace engine {

enum class WindowEventType {
  PointerDown,
  PointerDrag,  // moved while held; delta since the previous pointer event
  PointerUp,
  BackKey,      // Esc pressed (not repeats)
  Paused,       // minimised or sent to the background; also sent just before Quit
  Resumed,
  FocusGained,
  FocusLost,
  Resized,      // width, height: the new drawable size in pixels
  Quit,         // the window was closed; always preceded by Paused
};

struct WindowEvent {
  WindowEventType type;
  int pointerId = -1;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};
  int width = 0, height = 0;
};

}  // namespace engine
