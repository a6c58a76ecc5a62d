// Pointer input for a floating joystick: a down starts it, the held pointer's position drives
// the visual every frame, and its lift (or the level's end) stops it.
#pragma once
#include <glm/vec2.hpp>

#include "framework/Input/BaseSinglePointerInput.h"
#include "framework/Input/IFloatingJoystickVisualHandler.h"
#include "framework/Input/IJoystickInputHandler.h"

namespace Commons::Input {

class FloatingJoystickInput : public BaseSinglePointerInput<IJoystickInputHandler> {
 public:
  template <class F>
  static void Describe(F&) {}

  void OnCreated() override { myTransform = &GetTransform(); }
  void OnEnabled() override { Enable(); }
  void OnDisabled() override { Disable(); }
  void OnPointerDown(const PointerEventData& e) override;
  // While started: follows the held pointer, or lifts when it is no longer held.
  void OnFrame() override;
  // The base's, then the visual hides; no lift is reported.
  void LevelEnded() override;

  // Called by the visual with the knob's value; passed on as (x, y, 0).
  void SendValueToInputHandler(glm::vec2 diff);

  // The visual is set by the visual itself (FloatingJoystick::Initialize); it must outlive this.
  IFloatingJoystickVisualHandler* VisualHandler() const { return visualHandler; }
  void SetVisualHandler(IFloatingJoystickVisualHandler* visual) { visualHandler = visual; }
  bool JoystickStarted() const { return joystickStarted; }

 private:
  bool joystickStarted = false;
  IFloatingJoystickVisualHandler* visualHandler = nullptr;
};

}  // namespace Commons::Input
