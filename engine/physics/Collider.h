// Base of the collider components: keeps the component's entry in the physics world in step with
// it. The entry exists while the component is enabled and its object active (created in
// OnEnabled, destroyed in OnDisabled), so a disabled collider or one on an inactive object takes
// part in nothing (its pairs end without exit callbacks), and re-enabling one while it overlaps a
// trigger raises a new enter. A collider belongs to the nearest enabled Rigidbody on its object or
// an ancestor, and is static without one. Its layer is its object's layer. Sizes are scaled by the
// object's world scale when the entry is made (call Rebuild after changing the scale).
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/SphereSweep.h"

namespace engine {

class Rigidbody;
namespace physics {
class World;
struct ColliderDesc;
}

class Collider : public Component {
 public:
  ~Collider() override;

  bool IsTrigger() const { return isTrigger; }
  void SetTrigger(bool trigger);
  // Centre of the shape in the object's local space.
  const Vector3& Center() const { return center; }
  void SetCenter(const Vector3& c);

  // The Rigidbody this collider moves with, or nullptr for a static collider.
  Rigidbody* AttachedRigidbody() const;
  // The object that receives this collider's contact and trigger callbacks: the Rigidbody's
  // object, or the collider's own.
  GameObject& EventTarget() const;
  // The world entry; none while disabled.
  physics::ColliderId Id() const { return id_; }
  // Makes the world entry anew (new shape size, scale or body). Pairs end silently.
  void Rebuild();

  // The collider named by a world owner id, or nullptr once it is gone.
  static Collider* FromOwner(uint64_t owner);
  uint64_t OwnerId() const;

  void OnEnabled() override;
  void OnDisabled() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("isTrigger", &Collider::isTrigger);
    f.Field("center", &Collider::center);
  }

 protected:
  // Creates the shape in the world for this collider's description (pose, layer, trigger, body).
  virtual physics::ColliderId CreateShape(physics::World& world, const physics::ColliderDesc& desc) = 0;
  // The first touch of a moving sphere with this collider's shape as the world holds it.
  virtual bool SweepSphere(const physics::SphereSweep& sweep, physics::SphereSweep::Hit& hit) const = 0;
  // Whether this collider may move with a Rigidbody (mesh colliders are always static).
  virtual bool CanAttach() const { return true; }
  // World-space scale of the object, for sizes.
  Vector3 Scale() const;
  // Largest absolute component of the world scale.
  float MaxScale() const;

 private:
  friend class Physics;
  void Attach();
  void Detach();
  Rigidbody* FindBody() const;
  // World pose of the shape (its object's placement moved to the centre).
  physics::Pose ShapeWorldPose() const;

  bool isTrigger = false;
  Vector3 center{0};

  physics::ColliderId id_;
  Ref<Rigidbody> body_;
  uint32_t epoch_ = 0;
  int32_t registrySlot_ = -1;
  physics::Pose applied_;  // the pose last given to the world (world or offset)
};

}  // namespace engine
