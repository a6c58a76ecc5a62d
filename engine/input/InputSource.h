// Where input comes from: the SDL window on the desktop, a script in headless runs, or a test.
// The loop polls the one installed source once per frame (see Input).
#pragma once
#include <glm/vec2.hpp>
#include <span>

namespace engine {

enum class InputEventType {
  PointerDown,  // a finger touches / the left mouse button goes down
  PointerDrag,  // a held pointer moves
  PointerUp,    // the finger lifts / the button is released
  Back,         // the device back key (Escape on the desktop)
  Pause,        // the app goes to the background
  Resume,       // the app comes back
  FocusLost,
  FocusGained,
};

// One input event. Pointer fields are meaningful for the pointer types only.
struct InputEvent {
  InputEventType type = InputEventType::PointerDown;
  // -1 for the mouse, the finger id (0 for the first touch) for touches.
  int pointerId = -1;
  // Screen position in pixels, origin at the bottom-left corner of the window.
  glm::vec2 position{0.0f, 0.0f};
  // Movement since this pointer's previous event (zero on down).
  glm::vec2 delta{0.0f, 0.0f};
  // The time the event is due, in the loop's game-time seconds.
  double time = 0.0;
};

class InputSource {
 public:
  virtual ~InputSource() = default;

  // Called once per frame, before anything else in the frame, with the loop's unscaled game time
  // since start (in headless runs: frame count x the fixed frame time). Returns the events due by
  // `gameTime` that were not returned before, in order. The span stays valid until the next call.
  virtual std::span<const InputEvent> Poll(double gameTime) = 0;

  // True when the pointer is a touch screen (finger ids from 0), false for a mouse (-1).
  virtual bool TouchSupported() const { return false; }
};

}  // namespace engine
