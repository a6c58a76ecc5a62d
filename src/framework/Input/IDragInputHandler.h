// Handler of DragInput: start with the hit, per-event local deltas (capped), stop.
#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "framework/Input/IInputHandler.h"

namespace Commons::Input {

class IDragInputHandler : public virtual IInputHandler {
 public:
  virtual void HandleDragStart(glm::vec3 worldPosition, glm::vec2 screenPosition) = 0;
  virtual void HandleDragInput(glm::vec3 delta) = 0;
  virtual void HandleDragStop() = 0;
};

}  // namespace Commons::Input
