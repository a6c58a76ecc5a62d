// One hit of a ray or sphere cast through Physics: the collider, its distance along the ray and
// the point and surface normal (facing the ray). Valid until that collider is disabled or destroyed.
#pragma once
#include "engine/math/Math.h"

namespace engine {

class Collider;
class GameObject;

struct RaycastHit {
  Collider* collider = nullptr;
  float distance = 0;
  Vector3 point{0};
  Vector3 normal{0};

  GameObject* Object() const;
};

}  // namespace engine
