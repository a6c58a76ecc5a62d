// Routes the frame's pointer events to receivers the way a UI event system does: a down goes to
// the topmost receiver the raycaster hits (the last one that joined), unless a UI element of the
// engine's event system is in front; drag and up go to the receiver that got that pointer's down,
// while it is still enabled and active.
// Installed once as a loop frame hook; main thread.
#pragma once
#include <functional>
#include <span>

#include "engine/input/InputSource.h"
#include "framework/Input/PointerEventData.h"

namespace Commons::Input {

class PointerReceiver;

class PointerInputRouter {
 public:
  // Whether a screen point hits the receiver, and the hit. The default covers the whole screen
  // and places the hit at (x, y, 0) in the world; the renderer's UI replaces it with its own.
  using Raycaster = std::function<bool(const PointerReceiver& target, glm::vec2 screen, RaycastResult& hit)>;

  // Adds the frame hook that routes engine::Input::Events() each frame; the first receiver to
  // join installs it.
  static void Install();
  static void SetRaycaster(Raycaster raycaster);
  // Routes pointer events (others are skipped); the frame hook calls it, tests may too.
  static void Route(std::span<const engine::InputEvent> events);

  static void Join(PointerReceiver& receiver);
  static void Leave(PointerReceiver& receiver);
  static void ResetForTests();
};

}  // namespace Commons::Input
