// Handler of FloatingJoystickInput: start, a value of length 0..1 per frame, lift.
#pragma once
#include <glm/vec3.hpp>

#include "framework/Input/IInputHandler.h"

namespace Commons::Input {

class IJoystickInputHandler : public virtual IInputHandler {
 public:
  virtual void HandleJoystickStart() = 0;
  virtual void HandleJoystickInput(glm::vec3 worldDelta) = 0;
  virtual void HandleJoystickLift() = 0;
};

}  // namespace Commons::Input
