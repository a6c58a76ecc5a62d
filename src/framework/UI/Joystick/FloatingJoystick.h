// The on-screen floating joystick: appears where the finger went down, its knob (`stick`, a
// child rectangle anchored at the joystick's centre) follows the finger within movementRange
// canvas units, and it sends a value of length 0..1 to its input. It sits on a RectTransform
// under a canvas; positions are in the units of the canvas at its root.
#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/Input/IFloatingJoystickVisualHandler.h"

namespace Commons::Input {
class FloatingJoystickInput;
}

namespace vantry::ProjectInitializer::UI::Joystick {

class FloatingJoystick : public engine::Component, public ::Commons::Input::IFloatingJoystickVisualHandler {
 public:
  std::string inputTag;
  float movementRange = 100.0f;
  engine::Ref<engine::RectTransform> stick;

  template <class F>
  static void Describe(F& f) {
    f.Field("inputTag", &FloatingJoystick::inputTag);
    f.Field("movementRange", &FloatingJoystick::movementRange);
    f.Field("stick", &FloatingJoystick::stick);
  }

  // Takes its own rectangle and its root's, binds to the FloatingJoystickInput on the object
  // tagged inputTag and hides itself; whoever places a joystick calls it once. Throws
  // std::invalid_argument naming what is missing (the rectangles, or an input with that tag).
  void Initialize();
  void OnDestroyed() override;

  void HandleJoystickStart(glm::vec2 screenPosition) override;
  void HandleJoystickInput(glm::vec2 screenPosition) override;
  void HandleJoystickLift() override;
  void HandleJoystickDeactivated() override;

  // The touch-down point in the root canvas's units.
  glm::vec2 StartPosition() const { return startPos; }

 private:
  void SetShown(bool shown);

  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::RectTransform> canvas;
  engine::Ref<::Commons::Input::FloatingJoystickInput> input;
  glm::vec2 startPos{0.0f};
};

}  // namespace vantry::ProjectInitializer::UI::Joystick
