/*
 * Turns pointer events into steps in this object's local space. A down stores the hit as the
 * reference point, each drag reports the step from it and moves it on, and an up ends the drag.
 */
#include "framework/Input/DragInput.h"

#include <glm/geometric.hpp>

namespace Commons::Input {

ENGINE_REGISTER_COMPONENT(DragInput, "Commons.Input.DragInput");

void DragInput::OnCreated() {
  myTransform = &GetTransform();
  // Squared once here so that OnDrag can compare without a root.
  maxSqrDragMagnitudePerFrame = maxDragMagnitudePerFrame * maxDragMagnitudePerFrame;
}

void DragInput::OnPointerDown(const PointerEventData& e) {
  if (!ShouldProcessInput(e)) return;
  previousLocalHitPos = GetCurrentRaycastLocalPosition(e);
  if (IDragInputHandler* handler = inputHandler.Get()) {
    handler->HandleDragStart(e.pointerCurrentRaycast.worldPosition, e.position);
  }
}

void DragInput::OnDrag(const PointerEventData& e) {
  if (!ShouldProcessInput(e)) return;
  const glm::vec3 local = GetCurrentRaycastLocalPosition(e);
  glm::vec3 delta = local - previousLocalHitPos;
  const float sqr = glm::dot(delta, delta);
  if (sqr > maxSqrDragMagnitudePerFrame) {
    const float length = std::sqrt(sqr);
    // With a cap of 0.5, a step of (3, 4, 0) has length 5 and becomes (0.3, 0.4, 0).
    delta = length > 0.00001f ? delta / length * maxDragMagnitudePerFrame : glm::vec3(0.0f);
  }
  // Stores the uncapped hit, so the part cut off is not carried into the next event.
  previousLocalHitPos = local;
  if (IDragInputHandler* handler = inputHandler.Get()) handler->HandleDragInput(delta);
}

void DragInput::OnPointerUp(const PointerEventData& e) {
  if (!ShouldProcessInput(e)) return;
  if (IDragInputHandler* handler = inputHandler.Get()) handler->HandleDragStop();
}

}  // namespace Commons::Input
