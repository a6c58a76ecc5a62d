// What a contact callback receives (Component::OnContactEnter/Stay/Exit): the receiving side's
// collider, the collider it touches, and the first contact point with its normal. The pointers
// are valid during the callback only; keep Refs to hold on to them.
#pragma once
#include "engine/math/Math.h"

namespace engine {

class Collider;
class GameObject;

struct Contact {
  Collider* thisCollider = nullptr;   // on the receiving object (or under its Rigidbody)
  Collider* otherCollider = nullptr;  // the collider touched
  Vector3 point{0};                   // on the surface of the collider that the moving body touches
  Vector3 normal{0};                  // unit, from thisCollider into otherCollider

  GameObject& OtherObject() const;
};

}  // namespace engine
