/*
 * Ties each collider component to an entry in the physics world. Attach finds the nearest live
 * Rigidbody, describes the shape relative to it, lets the subclass create the shape and registers
 * the collider; Detach undoes this, and Rebuild runs both. The stored epoch tells whether the id
 * still belongs to the current world.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/physics/Contact.h"
#include "engine/physics/OwnerIds.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/World.h"
#include "engine/platform/Log.h"

namespace engine {

GameObject& Contact::OtherObject() const { return otherCollider->GetGameObject(); }
GameObject* RaycastHit::Object() const { return collider != nullptr ? &collider->GetGameObject() : nullptr; }

Collider::~Collider() {
  // Normally OnDisabled has already taken the entry out; this covers objects freed without it.
  Detach();
}

uint64_t Collider::OwnerId() const { return OwnerIds::Of(*this); }

Collider* Collider::FromOwner(uint64_t owner) { return dynamic_cast<Collider*>(OwnerIds::Find(owner)); }

Rigidbody* Collider::AttachedRigidbody() const { return body_.Get(); }

GameObject& Collider::EventTarget() const {
  if (Rigidbody* body = body_.Get()) return body->GetGameObject();
  return GetGameObject();
}

void Collider::SetTrigger(bool trigger) {
  isTrigger = trigger;
  if (id_) Physics::World().SetTrigger(id_, trigger);
}

void Collider::SetCenter(const Vector3& c) {
  center = c;  // the pose follows at the next step's sync
}

Vector3 Collider::Scale() const { return GetTransform().LossyScale(); }

float Collider::MaxScale() const {
  const Vector3 s = glm::abs(Scale());
  return std::max(s.x, std::max(s.y, s.z));
}

physics::Pose Collider::ShapeWorldPose() const {
  // Runs for every collider every step: avoid the matrix chain where it is not needed.
  const Transform& t = GetTransform();
  if (center == Vector3(0)) return physics::Pose{t.Position(), t.Rotation()};
  // Without a parent the local placement is the world placement, so the centre can be scaled,
  // rotated and moved directly.
  if (GetGameObject().Parent() == nullptr)
    return physics::Pose{t.LocalPosition() + t.LocalRotation() * (t.LocalScale() * center), t.LocalRotation()};
  return physics::Pose{t.TransformPoint(center), t.Rotation()};
}

Rigidbody* Collider::FindBody() const {
  if (!CanAttach()) return nullptr;
  for (const GameObject* o = &GetGameObject(); o != nullptr; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      auto* body = dynamic_cast<Rigidbody*>(c.get());
      // A body without a world id cannot be named in the description, so the search moves on, up
      // to the ancestors if need be.
      if (body != nullptr && body->Id() && body->IsActiveAndEnabled()) return body;
    }
  }
  return nullptr;
}

void Collider::OnEnabled() { Attach(); }
void Collider::OnDisabled() { Detach(); }

void Collider::Rebuild() {
  if (!IsActiveAndEnabled()) return;
  Detach();
  Attach();
}

void Collider::Attach() {
  if (id_ && epoch_ == Physics::Epoch()) return;
  id_ = {};
  physics::World& world = Physics::World();
  Rigidbody* body = FindBody();
  physics::ColliderDesc desc;
  desc.owner = OwnerId();
  const int layer = GetGameObject().Layer();
  desc.layer = layer >= 0 && layer < 32 ? layer : 0;
  desc.trigger = isTrigger;
  desc.pose = ShapeWorldPose();
  if (body != nullptr) {
    desc.body = body->Id();
    // The world wants an attached shape's pose as an offset from its body. With the body synced at
    // (10, 0, 0) unrotated, a shape at (12, 0, 0) gets offset (2, 0, 0). The conjugate serves as
    // the inverse because the rotation is a unit quaternion.
    const Quaternion inverse = glm::conjugate(body->syncedRotation_);
    desc.pose = physics::Pose{inverse * (desc.pose.position - body->syncedPosition_), inverse * desc.pose.rotation};
  }
  try {
    id_ = CreateShape(world, desc);
  } catch (const std::exception& error) {
    Log::Error("[Collider] '" + GetGameObject().Name() + "': " + error.what());
    id_ = {};
  }
  // After a failed creation none of the bookkeeping below runs, and SetTrigger sees no id and
  // leaves the world alone.
  if (!id_) return;
  body_.Reset(body);
  applied_ = desc.pose;
  epoch_ = Physics::Epoch();
  Physics::Register(*this);
}

void Collider::Detach() {
  // An id from another epoch is only forgotten, since the current world did not issue it.
  if (id_ && epoch_ == Physics::Epoch()) Physics::World().DestroyCollider(id_);
  id_ = {};
  body_.Reset();
  Physics::Unregister(*this);
}

}  // namespace engine
