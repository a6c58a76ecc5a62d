/*
 * Each Poll drains the window's events into a reused buffer and converts them in order into input
 * events that share one timestamp.
 */
#include "engine/render/WindowInputSource.h"

#include "engine/render/Window.h"

namespace engine {

std::optional<InputEvent> WindowInputSource::ToInput(const WindowEvent& event, double time) {
  InputEvent in;
  switch (event.type) {
    case WindowEventType::PointerDown: in.type = InputEventType::PointerDown; break;
    case WindowEventType::PointerDrag: in.type = InputEventType::PointerDrag; break;
    case WindowEventType::PointerUp: in.type = InputEventType::PointerUp; break;
    case WindowEventType::BackKey: in.type = InputEventType::Back; break;
    case WindowEventType::Paused: in.type = InputEventType::Pause; break;
    case WindowEventType::Resumed: in.type = InputEventType::Resume; break;
    case WindowEventType::FocusGained: in.type = InputEventType::FocusGained; break;
    case WindowEventType::FocusLost: in.type = InputEventType::FocusLost; break;
    case WindowEventType::Resized:
    case WindowEventType::Quit:
      // With no default case, compilers can warn when a new event type is not handled here.
      return std::nullopt;
  }
  in.pointerId = event.pointerId;
  in.position = event.position;
  in.delta = event.delta;
  in.time = time;
  return in;
}

std::span<const InputEvent> WindowInputSource::Poll(double gameTime) {
  // PollEvents appends, so without this clearing the previous frame's events would be delivered
  // again.
  windowEvents_.clear();
  events_.clear();
  window_.PollEvents(windowEvents_);
  for (const WindowEvent& e : windowEvents_)
    if (auto in = ToInput(e, gameTime)) events_.push_back(*in);
  // The returned span views events_, so it is valid only until the next Poll.
  return events_;
}

}  // namespace engine
