/*
 * Runs a joystick from press to lift: the press arrives as an event, while holding and lifting are
 * polled each frame for as long as joystickStarted is set. The visual receives screen positions,
 * and the value it sends back goes on to the input handler.
 */
#include "framework/Input/FloatingJoystickInput.h"

namespace Commons::Input {

ENGINE_REGISTER_COMPONENT(FloatingJoystickInput, "Commons.Input.FloatingJoystickInput");

void FloatingJoystickInput::OnPointerDown(const PointerEventData& e) {
  if (!ShouldProcessInput(e)) return;
  if (visualHandler != nullptr) visualHandler->HandleJoystickStart(e.position);
  if (IJoystickInputHandler* handler = inputHandler.Get()) handler->HandleJoystickStart();
  joystickStarted = true;
}

void FloatingJoystickInput::OnFrame() {
  if (!joystickStarted) return;
  const int pointer = engine::Input::TouchSupported() ? 0 : -1;
  if (engine::Input::PointerHeld(pointer)) {
    if (visualHandler != nullptr) visualHandler->HandleJoystickInput(engine::Input::PointerPosition(pointer));
    return;
  }
  // Cleared on the first frame without a held pointer, so one press reports one lift.
  joystickStarted = false;
  if (visualHandler != nullptr) visualHandler->HandleJoystickLift();
  if (IJoystickInputHandler* handler = inputHandler.Get()) handler->HandleJoystickLift();
}

void FloatingJoystickInput::LevelEnded() {
  BaseSinglePointerInput::LevelEnded();
  // Without this, OnFrame would still report a lift once the pointer is released.
  joystickStarted = false;
  if (visualHandler != nullptr) visualHandler->HandleJoystickDeactivated();
}

void FloatingJoystickInput::SendValueToInputHandler(glm::vec2 diff) {
  if (IJoystickInputHandler* handler = inputHandler.Get()) handler->HandleJoystickInput(glm::vec3(diff, 0.0f));
}

}  // namespace Commons::Input
