// The on-screen joystick a FloatingJoystickInput drives: shown at the touch-down point, told the
// held pointer's position each frame, hidden on lift or when the level ends.
#pragma once
#include <glm/vec2.hpp>

namespace Commons::Input {

class IFloatingJoystickVisualHandler {
 public:
  virtual ~IFloatingJoystickVisualHandler() = default;
  virtual void HandleJoystickStart(glm::vec2 screenPosition) = 0;
  virtual void HandleJoystickInput(glm::vec2 screenPosition) = 0;
  virtual void HandleJoystickLift() = 0;
  virtual void HandleJoystickDeactivated() = 0;
};

}  // namespace Commons::Input
