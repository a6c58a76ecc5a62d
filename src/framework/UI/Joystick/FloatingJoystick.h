// The on-screen floating joystick: appears where the finger went down, its knob follows the
// finger within movementRange, and it sends a value of length 0..1 to its input. Canvas units
// are screen pixels divided by canvasScale (the canvas's scale factor).
#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/Input/IFloatingJoystickVisualHandler.h"

namespace Commons::Input {
class FloatingJoystickInput;
}

namespace vantry::ProjectInitializer::UI::Joystick {

class FloatingJoystick : public engine::Component, public ::Commons::Input::IFloatingJoystickVisualHandler {
 public:
  std::string inputTag;
  float movementRange = 100.0f;
  float canvasScale = 1.0f;

  template <class F>
  static void Describe(F& f) {
    f.Field("inputTag", &FloatingJoystick::inputTag);
    f.Field("movementRange", &FloatingJoystick::movementRange);
    f.Field("canvasScale", &FloatingJoystick::canvasScale);
  }

  // Binds to the FloatingJoystickInput on the object tagged inputTag and hides itself; whoever
  // places a joystick calls it once. Throws std::invalid_argument naming the tag when there is
  // no such input.
  void Initialize();
  void OnDestroyed() override;

  void HandleJoystickStart(glm::vec2 screenPosition) override;
  void HandleJoystickInput(glm::vec2 screenPosition) override;
  void HandleJoystickLift() override;
  void HandleJoystickDeactivated() override;

  // Canvas positions of the joystick and (relative to it) of its knob.
  glm::vec2 Position() const { return startPos; }
  glm::vec2 StickPosition() const { return stick; }

 private:
  glm::vec2 ToCanvas(glm::vec2 screen) const;
  void SetShown(bool shown);

  engine::Ref<::Commons::Input::FloatingJoystickInput> input;
  glm::vec2 startPos{0.0f};
  glm::vec2 stick{0.0f};
};

}  // namespace vantry::ProjectInitializer::UI::Joystick
