// The collision layer's world: bodies, colliders, layers, the fixed step with its contact and
// trigger events, and the sphere and ray queries. It knows no game objects: every body and
// collider carries an opaque owner id (uint64) that the events and queries hand back.
//
// What pairs up, each step:
// - Contacts: a sphere or capsule collider (solid) of a dynamic body within kContactOffset of a
//   solid collider that is static or on another body; never two kinematic/static sides. The
//   dynamic body is swept (conservative advancement per triangle or primitive), so it never
//   passes through a solid, and comes to rest kSkin off its surface with the velocity into it
//   removed (no bounce, no friction). A sphere or capsule found inside a solid, behind its faces,
//   is left alone until it comes out (it is not pushed through to the far side).
// - Triggers: a trigger and any collider, at least one of them on a body, overlapping. Boxes are
//   not tested against meshes; solid boxes on a dynamic body take part in triggers only.
// - The layer matrix filters both. A pair that stops passing the filter (layer switch, kinematic
//   switch, separation) gets its End/exit; a collider that is disabled, deactivated or destroyed
//   drops out silently, and when it comes back while overlapping its pairs Begin/enter again.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/physics/IContactListener.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/TriangleMesh.h"

namespace engine::physics {

struct BodyDesc {
  uint64_t owner = 0;
  Pose pose;
  bool kinematic = false;
  bool useGravity = true;
  // A cosmetic body: integrates its angular velocity, never collides and raises no contacts.
  bool ballistic = false;
  float mass = 1;
};

struct ColliderDesc {
  uint64_t owner = 0;
  int layer = 0;
  bool trigger = false;
  BodyId body;  // none: a static collider
  Pose pose;    // world pose of a static collider, offset from the body of an attached one
};

class World {
 public:
  // Distance within which a solid pair counts as touching, and the gap a swept body keeps.
  static constexpr float kContactOffset = 0.01f;
  static constexpr float kSkin = 0.002f;

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  LayerMatrix& Layers() { return layers_; }
  const LayerMatrix& Layers() const { return layers_; }
  void SetGravity(const Vector3& gravity) { gravity_ = gravity; }
  const Vector3& Gravity() const { return gravity_; }
  // The listener gets the events of every later step; nullptr drops them.
  void SetListener(IContactListener* listener) { listener_ = listener; }

  // Bodies. Only dynamic bodies move by their velocity; a kinematic body moves where the caller
  // puts it. Rotation is never driven by physics except for ballistic bodies.
  BodyId CreateBody(const BodyDesc& desc);
  void DestroyBody(BodyId body);  // destroys its colliders too
  bool IsAlive(BodyId body) const;
  void SetKinematic(BodyId body, bool kinematic);
  bool IsKinematic(BodyId body) const;
  void SetUseGravity(BodyId body, bool useGravity);
  bool UsesGravity(BodyId body) const;
  void SetBallistic(BodyId body, bool ballistic);
  Vector3 Velocity(BodyId body) const;
  void SetVelocity(BodyId body, const Vector3& velocity);
  // Radians per second about the world axes; applied to ballistic bodies only.
  void SetAngularVelocity(BodyId body, const Vector3& angularVelocity);
  Vector3 AngularVelocity(BodyId body) const;
  // A force applied during the next step only (dynamic bodies).
  void AddForce(BodyId body, const Vector3& force);
  Pose BodyPose(BodyId body) const;
  // Teleport: no sweep, contacts are found at the new place in the next step.
  void SetBodyPose(BodyId body, const Pose& pose);
  void SetBodyPosition(BodyId body, const Vector3& position);
  // An inactive owner takes its body and all the body's colliders out of everything.
  void SetBodyOwnerActive(BodyId body, bool active);
  uint64_t BodyOwner(BodyId body) const;

  // Colliders. A capsule's height is its whole length including the caps; below twice the radius
  // it is a sphere. A mesh collider is static. Creating one with a stale body throws
  // std::invalid_argument, as does a layer outside 0..31 or a mesh collider on a body.
  ColliderId CreateSphere(const ColliderDesc& desc, float radius);
  ColliderId CreateCapsule(const ColliderDesc& desc, float radius, float height, int axis);
  ColliderId CreateBox(const ColliderDesc& desc, const Vector3& halfExtents);
  ColliderId CreateMesh(const ColliderDesc& desc, std::shared_ptr<const TriangleMesh> mesh);
  void DestroyCollider(ColliderId collider);
  bool IsAlive(ColliderId collider) const;
  // World pose for a static collider, offset from the body for an attached one.
  void SetColliderPose(ColliderId collider, const Pose& pose);
  Pose ColliderWorldPose(ColliderId collider) const;
  void SetEnabled(ColliderId collider, bool enabled);
  bool IsEnabled(ColliderId collider) const;
  void SetColliderOwnerActive(ColliderId collider, bool active);
  void SetTrigger(ColliderId collider, bool trigger);
  bool IsTrigger(ColliderId collider) const;
  // Applies at once to filtering and queries. Throws std::out_of_range outside 0..31.
  void SetLayer(ColliderId collider, int layer);
  int Layer(ColliderId collider) const;
  uint64_t Owner(ColliderId collider) const;
  BodyId Body(ColliderId collider) const;
  void SetSphereRadius(ColliderId collider, float radius);
  void SetCapsule(ColliderId collider, float radius, float height);
  void SetCapsuleHeight(ColliderId collider, float height);
  float CapsuleHeight(ColliderId collider) const;
  float Radius(ColliderId collider) const;
  void SetBoxHalfExtents(ColliderId collider, const Vector3& halfExtents);

  // One fixed step: integrate, move dynamic bodies with a sweep (no tunnelling, no bounce),
  // find the contact and trigger pairs and dispatch their events to the listener (see
  // IContactListener for the order). Throws std::logic_error when called from a handler.
  void Step(float dt);

  // Queries. Fill `out` nearest first and return how many entries were written; when more
  // colliders qualify than `out` holds, the nearest are kept (ties in creation order). Only
  // enabled colliders of active owners whose layer bit is in `layerMask` (1 << layer) take part;
  // triggers only with `includeTriggers`. No allocation once the buffers have been seen.
  //
  // Colliders touching the sphere; meshes are tested triangle by triangle.
  int OverlapSphere(const Vector3& centre, float radius, uint32_t layerMask, bool includeTriggers,
                    std::span<OverlapHit> out) const;
  // Every collider the ray enters within maxDistance (one hit each, its nearest). Mesh triangles
  // are hit from their front only; a collider that contains the origin is not hit. A zero
  // direction hits nothing.
  int Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
              bool includeTriggers, std::span<RayHit> out) const;

 private:
  struct BodySlot;
  struct ColliderSlot;
  struct PairState;
  struct QueuedEvent;
  struct Closest;
  struct RoundShape {
    Vector3 p, q;
    float radius;
  };

  BodySlot* Get(BodyId id);
  const BodySlot* Get(BodyId id) const;
  ColliderSlot* Get(ColliderId id);
  const ColliderSlot* Get(ColliderId id) const;
  ColliderId CreateCollider(const ColliderDesc& desc, ShapeType shape);
  bool IsActive(const ColliderSlot& c) const;
  void Deactivated(ColliderSlot& c);
  void UpdateWorld(ColliderSlot& c);
  void UpdateAttached(const BodySlot& body);
  RoundShape Round(const ColliderSlot& c) const;
  bool BlocksBody(const ColliderSlot& mover, const ColliderSlot& other) const;
  bool IsDynamicBody(uint32_t bodyIndex) const;

  // A collider's convex features are the collider itself, or each triangle of a mesh. visit(f)
  // gets each feature near `area` that is not wholly behind the shape and that the shape, moved
  // by `motion`, may come within `reach` of; it returns false to stop.
  template <class Visit>
  void ForEachFeature(const ColliderSlot& other, const RoundShape& shape, const Aabb& area, const Vector3& motion,
                      float reach, Visit&& visit) const;
  Closest Measure(const ColliderSlot& other, uint32_t feature, const RoundShape& shape) const;
  bool IsRoundSolid(const ColliderSlot& c) const;
  void MoveBody(BodySlot& body, Vector3 displacement);
  void Depenetrate(BodySlot& body);
  bool Overlaps(const ColliderSlot& a, const ColliderSlot& b) const;
  bool ClosestContact(const ColliderSlot& mover, const ColliderSlot& other, Closest& out) const;
  void FindPairs();
  void Diff();
  void Dispatch();

  LayerMatrix layers_;
  Vector3 gravity_{0, -10, 0};
  IContactListener* listener_ = nullptr;
  std::vector<BodySlot> bodies_;
  std::vector<ColliderSlot> colliders_;
  std::vector<uint32_t> freeBodies_, freeColliders_;
  std::vector<PairState> contacts_, previousContacts_, triggers_, previousTriggers_;
  std::vector<QueuedEvent> events_;
  bool dispatching_ = false;
};

}  // namespace engine::physics
