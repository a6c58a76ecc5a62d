/*
 * Shows a joystick under the finger and turns the finger's offset into a direction and strength.
 * Initialize binds it to the input component as its visual handler; a start then places and shows
 * it, each move shifts the knob and sends a value back, and a lift or deactivation hides it.
 * Screen positions are converted through the root rectangle before they are compared, so startPos
 * and movementRange share its units.
 */
#include "framework/UI/Joystick/FloatingJoystick.h"

#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/Input/FloatingJoystickInput.h"
#include "framework/Utility/Math/MathUtility.h"

namespace vantry::ProjectInitializer::UI::Joystick {

ENGINE_REGISTER_COMPONENT(FloatingJoystick, "vantry.ProjectInitializer.UI.Joystick.FloatingJoystick");

namespace {

// Climbs to the topmost transform, which is the given one if it has no parent; null when that
// object has no RectTransform.
engine::RectTransform* RootRect(const engine::Transform& from) {
  const engine::Transform* root = &from;
  while (root->Parent() != nullptr) root = root->Parent();
  return root->Owner().GetComponent<engine::RectTransform>();
}

}  // namespace

void FloatingJoystick::Initialize() {
  rectTransform.Reset(GetGameObject().GetComponent<engine::RectTransform>());
  canvas.Reset(RootRect(GetTransform()));
  if (rectTransform.Get() == nullptr || canvas.Get() == nullptr) {
    throw std::invalid_argument("FloatingJoystick \"" + GetGameObject().Name() +
                                "\": needs a RectTransform of its own under a root with one");
  }
  engine::GameObject* holder = engine::GameObject::FindWithTag(inputTag);
  input.Reset(holder != nullptr ? holder->GetComponent<::Commons::Input::FloatingJoystickInput>() : nullptr);
  if (input.Get() == nullptr) {
    throw std::invalid_argument("FloatingJoystick: no FloatingJoystickInput on an object tagged \"" + inputTag + "\"");
  }
  input->SetVisualHandler(this);
  SetShown(false);
}

void FloatingJoystick::OnDestroyed() {
  // Unbinds only while this joystick is still the handler, so destroying it leaves another
  // joystick's binding in place.
  if (auto* bound = input.Get(); bound != nullptr && bound->VisualHandler() == this) bound->SetVisualHandler(nullptr);
}

void FloatingJoystick::SetShown(bool shown) { GetGameObject().SetActive(shown); }

void FloatingJoystick::HandleJoystickStart(glm::vec2 screenPosition) {
  engine::RectTransform* root = canvas.Get();
  engine::RectTransform* self = rectTransform.Get();
  if (root == nullptr || self == nullptr) return;
  startPos = root->ScreenToLocal(screenPosition);
  // Its pivot on the touch point, wherever it is anchored.
  self->SetPosition(glm::vec3(screenPosition, 0.0f));
  if (engine::RectTransform* knob = stick.Get()) knob->anchoredPosition = glm::vec2(0.0f);
  SetShown(true);
}

void FloatingJoystick::HandleJoystickInput(glm::vec2 screenPosition) {
  engine::RectTransform* root = canvas.Get();
  if (root == nullptr) return;
  glm::vec2 d = root->ScreenToLocal(screenPosition) - startPos;
  // Past the range the offset keeps its direction and is cut to the range: with a range of 100,
  // (120, 160) has length 200 and becomes (60, 80).
  if (glm::dot(d, d) > movementRange * movementRange) d = d * movementRange / glm::length(d);
  if (engine::RectTransform* knob = stick.Get()) knob->anchoredPosition = d;
  const float m = glm::length(d);
  glm::vec2 value(0.0f);
  // The cut offset (60, 80) is sent as (0.6, 0.8). A finger on the start point sends zero, which
  // avoids a division by zero.
  if (m > 1e-6f) value = d / m * Commons::Utility::Math::MathUtility::Remap(0.0f, movementRange, m, 0.0f, 1.0f);
  if (auto* bound = input.Get()) bound->SendValueToInputHandler(value);
}

void FloatingJoystick::HandleJoystickLift() { SetShown(false); }

void FloatingJoystick::HandleJoystickDeactivated() { SetShown(false); }

}  // namespace vantry::ProjectInitializer::UI::Joystick
