/*
 * Ties the component to a body in the physics world: enabling builds the body from the transform
 * and the stored settings, disabling or destruction removes it. Setters for settings write the
 * field first and then the body if there is one, so a value set while disabled is used by the next
 * OnEnabled. The handle is passed to DestroyBody only while the epoch saved with it equals
 * Physics::Epoch().
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/OwnerIds.h"
#include "engine/physics/Physics.h"
#include "engine/physics/World.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Rigidbody, "engine.Rigidbody");

Rigidbody::~Rigidbody() {
  if (id_ && epoch_ == Physics::Epoch()) Physics::World().DestroyBody(id_);
  id_ = {};
  Physics::Unregister(*this);
}

uint64_t Rigidbody::OwnerId() const { return OwnerIds::Of(*this); }

Rigidbody* Rigidbody::FromOwner(uint64_t owner) { return dynamic_cast<Rigidbody*>(OwnerIds::Find(owner)); }

void Rigidbody::OnEnabled() {
  // A handle of the current epoch means the body exists, so a repeated call adds no second one; a
  // handle of another epoch is replaced below.
  if (id_ && epoch_ == Physics::Epoch()) return;
  const Transform& t = GetTransform();
  syncedPosition_ = t.Position();
  syncedRotation_ = t.Rotation();
  physics::BodyDesc desc;
  desc.owner = OwnerId();
  desc.pose = physics::Pose{syncedPosition_, syncedRotation_};
  desc.kinematic = isKinematic;
  desc.useGravity = useGravity;
  desc.ballistic = !detectCollisions;
  desc.mass = mass;
  id_ = Physics::World().CreateBody(desc);
  epoch_ = Physics::Epoch();
  Physics::Register(*this);
  Physics::RehomeColliders(GetGameObject());
}

void Rigidbody::OnDisabled() {
  if (id_ && epoch_ == Physics::Epoch()) Physics::World().DestroyBody(id_);  // takes its colliders with it
  id_ = {};
  Physics::Unregister(*this);
  Physics::RehomeColliders(GetGameObject());
}

void Rigidbody::SetKinematic(bool kinematic) {
  isKinematic = kinematic;
  if (id_) Physics::World().SetKinematic(id_, kinematic);
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity = use;
  if (id_) Physics::World().SetUseGravity(id_, use);
}

void Rigidbody::SetDetectCollisions(bool detect) {
  detectCollisions = detect;
  if (id_) Physics::World().SetBallistic(id_, !detect);
}

// Velocities are held by the body alone: without one, reads give zero and writes are dropped, and
// a newly created body starts at rest.
Vector3 Rigidbody::Velocity() const { return id_ ? Physics::World().Velocity(id_) : Vector3(0); }
void Rigidbody::SetVelocity(const Vector3& velocity) {
  if (id_) Physics::World().SetVelocity(id_, velocity);
}
Vector3 Rigidbody::AngularVelocity() const { return id_ ? Physics::World().AngularVelocity(id_) : Vector3(0); }
void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
  if (id_) Physics::World().SetAngularVelocity(id_, angularVelocity);
}
void Rigidbody::AddForce(const Vector3& force) {
  if (id_) Physics::World().AddForce(id_, force);
}

Vector3 Rigidbody::Position() const {
  return id_ ? Physics::World().BodyPose(id_).position : GetTransform().Position();
}

Quaternion Rigidbody::Rotation() const {
  return id_ ? Physics::World().BodyPose(id_).rotation : GetTransform().Rotation();
}

void Rigidbody::SetPosition(const Vector3& position) {
  Transform& t = GetTransform();
  t.SetPosition(position);
  if (!id_) return;
  // SetBodyPose takes a whole pose, so the rotation sent along is the last synced one, not the one
  // the transform has now.
  syncedPosition_ = t.Position();
  Physics::World().SetBodyPose(id_, physics::Pose{syncedPosition_, syncedRotation_});
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
  Transform& t = GetTransform();
  t.SetRotation(rotation);
  if (!id_) return;
  syncedRotation_ = t.Rotation();
  Physics::World().SetBodyPose(id_, physics::Pose{syncedPosition_, syncedRotation_});
}

}  // namespace engine
