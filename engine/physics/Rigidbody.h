// A body in the physics world for its object: dynamic (moved by velocity, gravity and forces) or
// kinematic (moved only where it is put), with the colliders on its object and descendants. Its
// rotation is never driven by the simulation, except for a body that does not detect collisions,
// which flies ballistically and turns by its angular velocity. Before each step the body takes its
// object's placement when game code moved the object; after each step a dynamic body writes its
// placement back to the object, before the step's contact and trigger callbacks run.
#pragma once
#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  bool IsKinematic() const { return isKinematic; }
  void SetKinematic(bool kinematic);
  bool UseGravity() const { return useGravity; }
  void SetUseGravity(bool use);
  // False: a cosmetic body that never collides and raises no contacts (ballistic).
  bool DetectCollisions() const { return detectCollisions; }
  void SetDetectCollisions(bool detect);
  float Mass() const { return mass; }

  Vector3 Velocity() const;
  void SetVelocity(const Vector3& velocity);
  // Radians per second about the world axes; turns only bodies that do not detect collisions.
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(const Vector3& angularVelocity);
  // Applied during the next step only.
  void AddForce(const Vector3& force);
  // The body's placement (its object's while no body exists).
  Vector3 Position() const;
  // Teleports the body and its object: no sweep; contacts are found at the new place next step.
  void SetPosition(const Vector3& position);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& rotation);

  physics::BodyId Id() const { return id_; }
  uint64_t OwnerId() const;
  static Rigidbody* FromOwner(uint64_t owner);

  void OnEnabled() override;
  void OnDisabled() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("mass", &Rigidbody::mass);
    f.Field("useGravity", &Rigidbody::useGravity);
    f.Field("isKinematic", &Rigidbody::isKinematic);
    f.Field("detectCollisions", &Rigidbody::detectCollisions);
  }

 private:
  friend class Physics;
  friend class Collider;

  float mass = 1;
  bool useGravity = true;
  bool isKinematic = false;
  bool detectCollisions = true;

  physics::BodyId id_;
  uint32_t epoch_ = 0;
  int32_t registrySlot_ = -1;
  Vector3 syncedPosition_{0};  // the object's placement after the last sync either way
  Quaternion syncedRotation_{1, 0, 0, 0};
};

}  // namespace engine
