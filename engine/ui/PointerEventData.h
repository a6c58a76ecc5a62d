// What a pointer handler is told: where the pointer is, where it went down, how far it moved
// since the last event, and which objects the event system has routed this press to.
#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;

struct PointerEventData {
  int pointerId = -1;
  glm::vec2 position{0.0f};       // screen pixels, bottom-left origin
  glm::vec2 delta{0.0f};          // since the pointer's previous event
  glm::vec2 pressPosition{0.0f};  // where it went down
  Ref<GameObject> pointerEnter;   // what the pointer is over now (UI first, then the 3D scene)
  Ref<GameObject> pointerPress;   // the object that took the down (gets the up and the click)
  Ref<GameObject> rawPointerPress;  // the object hit at the down, handler or not
  Ref<GameObject> pointerDrag;    // the object that takes the drag
  bool dragging = false;
  bool eligibleForClick = false;
  bool overWorld = false;  // the press went to the 3D scene (no UI in front)
};

}  // namespace engine
