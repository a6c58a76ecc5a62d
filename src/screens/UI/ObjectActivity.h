// Switching a widget's object on or off through an optional reference (a template may leave it out).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace vantry::Game::UI {

inline void SetObjectActive(engine::Component* component, bool active) {
  if (component != nullptr) component->GetGameObject().SetActive(active);
}

}  // namespace vantry::Game::UI
