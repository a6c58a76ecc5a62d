#include "framework/UI/Joystick/FloatingJoystick.h"

#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "framework/Input/FloatingJoystickInput.h"
#include "framework/Utility/Math/MathUtility.h"

namespace vantry::ProjectInitializer::UI::Joystick {

ENGINE_REGISTER_COMPONENT(FloatingJoystick, "vantry.ProjectInitializer.UI.Joystick.FloatingJoystick");

void FloatingJoystick::Initialize() {
  engine::GameObject* holder = engine::GameObject::FindWithTag(inputTag);
  input.Reset(holder != nullptr ? holder->GetComponent<::Commons::Input::FloatingJoystickInput>() : nullptr);
  if (input.Get() == nullptr) {
    throw std::invalid_argument("FloatingJoystick: no FloatingJoystickInput on an object tagged \"" + inputTag + "\"");
  }
  input->SetVisualHandler(this);
  SetShown(false);
}

void FloatingJoystick::OnDestroyed() {
  if (auto* bound = input.Get(); bound != nullptr && bound->VisualHandler() == this) bound->SetVisualHandler(nullptr);
}

glm::vec2 FloatingJoystick::ToCanvas(glm::vec2 screen) const {
  return canvasScale > 0.0f ? screen / canvasScale : screen;
}

void FloatingJoystick::SetShown(bool shown) { GetGameObject().SetActive(shown); }

void FloatingJoystick::HandleJoystickStart(glm::vec2 screenPosition) {
  startPos = ToCanvas(screenPosition);
  stick = glm::vec2(0.0f);
  SetShown(true);
}

void FloatingJoystick::HandleJoystickInput(glm::vec2 screenPosition) {
  glm::vec2 d = ToCanvas(screenPosition) - startPos;
  if (glm::dot(d, d) > movementRange * movementRange) d = d * movementRange / glm::length(d);
  stick = d;
  const float m = glm::length(d);
  glm::vec2 value(0.0f);
  if (m > 1e-6f) value = d / m * Commons::Utility::Math::MathUtility::Remap(0.0f, movementRange, m, 0.0f, 1.0f);
  if (auto* bound = input.Get()) bound->SendValueToInputHandler(value);
}

void FloatingJoystick::HandleJoystickLift() { SetShown(false); }

void FloatingJoystick::HandleJoystickDeactivated() { SetShown(false); }

}  // namespace vantry::ProjectInitializer::UI::Joystick
