/*
 * Runs the collision world: in a step, bodies move in slot order, are pushed out of overlaps,
 * swept and slid along what they hit; then touching pairs are found, compared with the previous
 * step's and reported to the listener. Bodies and colliders live in reusable slots; callers hold
 * ids checked by generation, while the code inside uses plain slot indices. World poses and bounds
 * of colliders are cached, so a change of pose or size must be followed by UpdateWorld. A
 * collider's serial ties stored pairs and queued events to the state they were found in.
 */
#include "engine/physics/World.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/physics/Geometry.h"
#include "engine/platform/Log.h"

namespace engine::physics {

namespace g = geometry;

namespace {
constexpr uint32_t kNoBody = 0xFFFFFFFFu;
// Limits for one body's move in one step: whatever displacement is left after the last slide is
// dropped.
constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;
// When these steps run out for a feature, the time reached so far is taken as the hit, which stops
// the body early rather than late.
constexpr int kAdvancementIterations = 24;
// Below this angle (radians) between a contact direction and a face normal, the face normal is
// reported as is: a capsule resting on a flat face gets the face's exact normal.
constexpr float kFaceSnap = 1e-4f;

// The low half holds index + 1, so no id comes out as 0, the value for none. Index 4 with
// generation 2 gives 0x0000000200000005, and IndexOf takes the 1 off again.
uint64_t MakeId(uint32_t index, uint32_t generation) {
  return (static_cast<uint64_t>(generation) << 32) | (static_cast<uint64_t>(index) + 1);
}
uint32_t IndexOf(uint64_t id) { return static_cast<uint32_t>(id & 0xFFFFFFFFu) - 1; }
uint32_t GenerationOf(uint64_t id) { return static_cast<uint32_t>(id >> 32); }

Vector3 Axis(int axis) {
  Vector3 v(0);
  v[axis] = 1;
  return v;
}

template <class Hit>
void InsertNearest(std::span<Hit> out, int& count, const Hit& hit) {
  // Keeps out sorted by distance and bounded by its size. With 1, 3, 5 in a full span of three, a
  // hit at 2 drops the 5, moves the 3 to the last place and goes between. A hit as far as the last
  // one of a full span is dropped, and equal distances keep their order of arrival.
  const int capacity = static_cast<int>(out.size());
  if (capacity == 0) return;
  if (count == capacity && !(hit.distance < out[count - 1].distance)) return;
  int i = count < capacity ? count++ : capacity - 1;
  while (i > 0 && out[i - 1].distance > hit.distance) {
    out[i] = out[i - 1];
    --i;
  }
  out[i] = hit;
}
}  // namespace

// The generation outlives the body, so that a reused slot rejects handles to its former one. The
// collider list holds slot indices and must agree with each collider's body field; CreateCollider
// and DestroyCollider keep the two in step.
struct World::BodySlot {
  bool alive = false;
  uint32_t generation = 0;
  uint64_t owner = 0;
  bool kinematic = false, useGravity = true, ballistic = false, ownerActive = true;
  // Scales forces only: gravity and the response to hits do not read it.
  float inverseMass = 1;
  Pose pose;
  Vector3 velocity{0}, angularVelocity{0}, force{0};
  std::vector<uint32_t> colliders;
};

// Generation and serial do different work: a new generation makes old handles stale, while a new
// serial only breaks the link to earlier pairs and leaves the handle of a disabled collider
// usable.
struct World::ColliderSlot {
  bool alive = false;
  uint32_t generation = 0;
  uint32_t serial = 0;  // bumped whenever the collider drops out, so its old pairs end silently
  uint64_t owner = 0;
  ShapeType shape = ShapeType::Sphere;
  bool trigger = false, enabled = true, ownerActive = true;
  int layer = 0;
  uint32_t body = kNoBody;
  Pose pose;       // world pose (static) or offset (attached)
  Pose worldPose;  // kept current
  float radius = 0.5f, height = 0;
  int axis = 0;
  Vector3 halfExtents{0.5f};
  std::shared_ptr<const TriangleMesh> mesh;
  Aabb bounds;
};

// A pair's state after a step. For contacts `a` is the collider on the moving body; for triggers
// `a` is the trigger.
struct World::PairState {
  uint64_t key = 0;
  uint32_t a = 0, b = 0, serialA = 0, serialB = 0;
  Vector3 point{0}, normal{0};
};

// Holds its own copy of the pair, so an End event carries the point and normal from the last step
// in which the pair was found.
struct World::QueuedEvent {
  bool trigger = false;
  Phase phase = Phase::Begin;
  PairState pair;
};

// Closest feature of another collider to a round shape: `distance` from the shape's axis segment
// to the other's surface, `normal` from the other toward the segment, `front` false when the
// segment is inside or behind it (such a feature neither blocks nor touches).
struct World::Closest {
  float distance = std::numeric_limits<float>::max();
  Vector3 onOther{0}, normal{0};
  bool front = false;
};

World::World() = default;
World::~World() = default;

// ---- handles ----

World::BodySlot* World::Get(BodyId id) {
  // The const overload does the checks; the cast is valid because this World is not const.
  return const_cast<BodySlot*>(static_cast<const World*>(this)->Get(id));
}
// Gives null for the none handle, an index past the end, a dead slot or another generation. The
// pointer leads into bodies_, so it must not be kept across a CreateBody, which may move the
// vector.
const World::BodySlot* World::Get(BodyId id) const {
  if (!id) return nullptr;
  const uint32_t index = IndexOf(id.value);
  if (index >= bodies_.size()) return nullptr;
  const BodySlot& b = bodies_[index];
  return b.alive && b.generation == GenerationOf(id.value) ? &b : nullptr;
}
World::ColliderSlot* World::Get(ColliderId id) {
  return const_cast<ColliderSlot*>(static_cast<const World*>(this)->Get(id));
}
const World::ColliderSlot* World::Get(ColliderId id) const {
  if (!id) return nullptr;
  const uint32_t index = IndexOf(id.value);
  if (index >= colliders_.size()) return nullptr;
  const ColliderSlot& c = colliders_[index];
  return c.alive && c.generation == GenerationOf(id.value) ? &c : nullptr;
}

// ---- bodies ----

BodyId World::CreateBody(const BodyDesc& desc) {
  uint32_t index;
  if (!freeBodies_.empty()) {
    index = freeBodies_.back();
    freeBodies_.pop_back();
  } else {
    index = static_cast<uint32_t>(bodies_.size());
    bodies_.emplace_back();
  }
  BodySlot& b = bodies_[index];
  // The count is carried over the reset below. If slot 3 held generation 1 and is reused, it
  // becomes 2, and a handle that still says 1 no longer matches.
  const uint32_t generation = b.generation + 1;
  b = BodySlot{};
  b.alive = true;
  b.generation = generation;
  b.owner = desc.owner;
  b.kinematic = desc.kinematic;
  b.useGravity = desc.useGravity;
  b.ballistic = desc.ballistic;
  // A mass of 4 gives 0.25; zero, negative and NaN masses are treated as 1.
  b.inverseMass = desc.mass > 0 ? 1.0f / desc.mass : 1.0f;
  b.pose = desc.pose;
  return BodyId{MakeId(index, generation)};
}

void World::DestroyBody(BodyId id) {
  BodySlot* b = Get(id);
  if (!b) return;
  // A copy is needed, as DestroyCollider erases from the body's own list while the loop runs.
  const std::vector<uint32_t> attached = b->colliders;
  for (uint32_t c : attached) DestroyCollider(ColliderId{MakeId(c, colliders_[c].generation)});
  b->alive = false;
  b->colliders.clear();
  freeBodies_.push_back(IndexOf(id.value));
}

bool World::IsAlive(BodyId id) const { return Get(id) != nullptr; }

void World::SetKinematic(BodyId id, bool kinematic) {
  // The velocity is left alone: Step neither uses nor changes it while the body is kinematic, so a
  // body made dynamic again goes on with the value it holds.
  if (BodySlot* b = Get(id)) b->kinematic = kinematic;
}
bool World::IsKinematic(BodyId id) const {
  const BodySlot* b = Get(id);
  return b && b->kinematic;
}
void World::SetUseGravity(BodyId id, bool useGravity) {
  if (BodySlot* b = Get(id)) b->useGravity = useGravity;
}
bool World::UsesGravity(BodyId id) const {
  const BodySlot* b = Get(id);
  return b && b->useGravity;
}
void World::SetBallistic(BodyId id, bool ballistic) {
  if (BodySlot* b = Get(id)) b->ballistic = ballistic;
}
Vector3 World::Velocity(BodyId id) const {
  const BodySlot* b = Get(id);
  return b ? b->velocity : Vector3(0);
}
void World::SetVelocity(BodyId id, const Vector3& velocity) {
  if (BodySlot* b = Get(id)) b->velocity = velocity;
}
void World::SetAngularVelocity(BodyId id, const Vector3& angularVelocity) {
  if (BodySlot* b = Get(id)) b->angularVelocity = angularVelocity;
}
Vector3 World::AngularVelocity(BodyId id) const {
  const BodySlot* b = Get(id);
  return b ? b->angularVelocity : Vector3(0);
}
void World::AddForce(BodyId id, const Vector3& force) {
  // Forces add up until the next Step uses and clears them. Step clears them unused for a
  // kinematic body and skips a body whose owner is inactive, which therefore keeps its sum.
  if (BodySlot* b = Get(id)) b->force += force;
}
Pose World::BodyPose(BodyId id) const {
  const BodySlot* b = Get(id);
  return b ? b->pose : Pose{};
}
void World::SetBodyPose(BodyId id, const Pose& pose) {
  if (BodySlot* b = Get(id)) {
    b->pose = pose;
    // Attached colliders cache their world pose and bounds; without this, queries would still find
    // them at the old place.
    UpdateAttached(*b);
  }
}
void World::SetBodyPosition(BodyId id, const Vector3& position) {
  if (BodySlot* b = Get(id)) {
    b->pose.position = position;
    UpdateAttached(*b);
  }
}
void World::SetBodyOwnerActive(BodyId id, bool active) {
  BodySlot* b = Get(id);
  if (!b || b->ownerActive == active) return;
  b->ownerActive = active;
  // Only going inactive breaks the pairs. Their serials no longer match, so no End is sent, and a
  // pair found after reactivation begins anew.
  if (!active)
    for (uint32_t c : b->colliders) Deactivated(colliders_[c]);
}
uint64_t World::BodyOwner(BodyId id) const {
  const BodySlot* b = Get(id);
  return b ? b->owner : 0;
}

bool World::IsDynamicBody(uint32_t bodyIndex) const {
  if (bodyIndex == kNoBody) return false;
  const BodySlot& b = bodies_[bodyIndex];
  return !b.kinematic && !b.ballistic;
}

// ---- colliders ----

ColliderId World::CreateCollider(const ColliderDesc& desc, ShapeType shape) {
  // Queries shift a 32-bit mask by the layer, so it has to stay in 0..31. This check and those on
  // the body come before a slot is taken, so a throw leaves the world as it was.
  if (desc.layer < 0 || desc.layer >= LayerMatrix::kLayerCount)
    throw std::invalid_argument("collider layer " + std::to_string(desc.layer) + " is outside 0..31");
  uint32_t bodyIndex = kNoBody;
  if (desc.body) {
    if (!Get(desc.body)) throw std::invalid_argument("collider attached to a destroyed body");
    if (shape == ShapeType::Mesh) throw std::invalid_argument("a mesh collider cannot be attached to a body");
    bodyIndex = IndexOf(desc.body.value);
  }
  uint32_t index;
  if (!freeColliders_.empty()) {
    index = freeColliders_.back();
    freeColliders_.pop_back();
  } else {
    index = static_cast<uint32_t>(colliders_.size());
    colliders_.emplace_back();
  }
  ColliderSlot& c = colliders_[index];
  // Both counters go on from the slot's previous use, so neither old handles nor old pairs can
  // match the new collider.
  const uint32_t generation = c.generation + 1, serial = c.serial + 1;
  c = ColliderSlot{};
  c.alive = true;
  c.generation = generation;
  c.serial = serial;
  c.owner = desc.owner;
  c.shape = shape;
  c.trigger = desc.trigger;
  c.layer = desc.layer;
  c.body = bodyIndex;
  // World pose and bounds are still unset here: the calling Create function has to fill in the
  // size and then call UpdateWorld.
  c.pose = desc.pose;
  if (bodyIndex != kNoBody) bodies_[bodyIndex].colliders.push_back(index);
  return ColliderId{MakeId(index, generation)};
}

ColliderId World::CreateSphere(const ColliderDesc& desc, float radius) {
  const ColliderId id = CreateCollider(desc, ShapeType::Sphere);
  ColliderSlot& c = *Get(id);
  // A negative radius becomes 0, which leaves a point.
  c.radius = std::max(0.0f, radius);
  UpdateWorld(c);
  return id;
}

ColliderId World::CreateCapsule(const ColliderDesc& desc, float radius, float height, int axis) {
  // Checked before CreateCollider, so that a throw leaves no half-made collider behind.
  if (axis < 0 || axis > 2) throw std::invalid_argument("capsule axis " + std::to_string(axis) + " is not 0, 1 or 2");
  const ColliderId id = CreateCollider(desc, ShapeType::Capsule);
  ColliderSlot& c = *Get(id);
  c.radius = std::max(0.0f, radius);
  c.height = std::max(0.0f, height);
  c.axis = axis;
  UpdateWorld(c);
  return id;
}

ColliderId World::CreateBox(const ColliderDesc& desc, const Vector3& halfExtents) {
  const ColliderId id = CreateCollider(desc, ShapeType::Box);
  ColliderSlot& c = *Get(id);
  c.halfExtents = glm::max(halfExtents, Vector3(0));
  UpdateWorld(c);
  return id;
}

ColliderId World::CreateMesh(const ColliderDesc& desc, std::shared_ptr<const TriangleMesh> mesh) {
  if (!mesh) throw std::invalid_argument("mesh collider without a mesh");
  const ColliderId id = CreateCollider(desc, ShapeType::Mesh);
  ColliderSlot& c = *Get(id);
  // The mesh must be in place before UpdateWorld, which reads its bounds.
  c.mesh = std::move(mesh);
  UpdateWorld(c);
  return id;
}

void World::DestroyCollider(ColliderId id) {
  ColliderSlot* c = Get(id);
  if (!c) return;
  if (c->body != kNoBody) {
    auto& list = bodies_[c->body].colliders;
    list.erase(std::remove(list.begin(), list.end(), IndexOf(id.value)), list.end());
  }
  c->alive = false;
  // The slot may stay unused for long, so its share of the mesh is given up now.
  c->mesh.reset();
  // Makes events already queued for this collider fail their serial check in Dispatch.
  ++c->serial;
  freeColliders_.push_back(IndexOf(id.value));
}

bool World::IsAlive(ColliderId id) const { return Get(id) != nullptr; }

void World::SetColliderPose(ColliderId id, const Pose& pose) {
  if (ColliderSlot* c = Get(id)) {
    c->pose = pose;
    UpdateWorld(*c);
  }
}
Pose World::ColliderWorldPose(ColliderId id) const {
  const ColliderSlot* c = Get(id);
  return c ? c->worldPose : Pose{};
}
void World::SetEnabled(ColliderId id, bool enabled) {
  ColliderSlot* c = Get(id);
  if (!c || c->enabled == enabled) return;
  c->enabled = enabled;
  if (!enabled) Deactivated(*c);
}
bool World::IsEnabled(ColliderId id) const {
  const ColliderSlot* c = Get(id);
  return c && c->enabled;
}
void World::SetColliderOwnerActive(ColliderId id, bool active) {
  ColliderSlot* c = Get(id);
  if (!c || c->ownerActive == active) return;
  c->ownerActive = active;
  if (!active) Deactivated(*c);
}
void World::SetTrigger(ColliderId id, bool trigger) {
  // The serial is not raised, so a pair that goes on touching moves from one list to the other:
  // after a change to trigger, the next step sends End for the contact and Begin for the trigger
  // pair.
  if (ColliderSlot* c = Get(id)) c->trigger = trigger;
}
bool World::IsTrigger(ColliderId id) const {
  const ColliderSlot* c = Get(id);
  return c && c->trigger;
}
void World::SetLayer(ColliderId id, int layer) {
  if (layer < 0 || layer >= LayerMatrix::kLayerCount)
    throw std::out_of_range("physics layer " + std::to_string(layer) + " is outside 0..31");
  // Here too the serial stays, so a pair whose layers no longer collide gets an ordinary End in
  // the next step. A layer out of range throws even when the handle is stale.
  if (ColliderSlot* c = Get(id)) c->layer = layer;
}
int World::Layer(ColliderId id) const {
  const ColliderSlot* c = Get(id);
  return c ? c->layer : 0;
}
uint64_t World::Owner(ColliderId id) const {
  const ColliderSlot* c = Get(id);
  return c ? c->owner : 0;
}
BodyId World::Body(ColliderId id) const {
  const ColliderSlot* c = Get(id);
  if (!c || c->body == kNoBody) return {};
  // The handle is rebuilt from the body's present generation. That is the right body, since
  // DestroyBody destroys its colliders before the slot is freed.
  return BodyId{MakeId(c->body, bodies_[c->body].generation)};
}
void World::SetSphereRadius(ColliderId id, float radius) {
  if (ColliderSlot* c = Get(id)) {
    c->radius = std::max(0.0f, radius);
    UpdateWorld(*c);
  }
}
void World::SetCapsule(ColliderId id, float radius, float height) {
  if (ColliderSlot* c = Get(id)) {
    c->radius = std::max(0.0f, radius);
    c->height = std::max(0.0f, height);
    UpdateWorld(*c);
  }
}
void World::SetCapsuleHeight(ColliderId id, float height) {
  if (ColliderSlot* c = Get(id)) {
    c->height = std::max(0.0f, height);
    UpdateWorld(*c);
  }
}
float World::CapsuleHeight(ColliderId id) const {
  const ColliderSlot* c = Get(id);
  return c ? c->height : 0;
}
float World::Radius(ColliderId id) const {
  const ColliderSlot* c = Get(id);
  return c ? c->radius : 0;
}
void World::SetBoxHalfExtents(ColliderId id, const Vector3& halfExtents) {
  if (ColliderSlot* c = Get(id)) {
    c->halfExtents = glm::max(halfExtents, Vector3(0));
    UpdateWorld(*c);
  }
}

bool World::IsActive(const ColliderSlot& c) const {
  // An attached collider depends on two owners: its own and that of its body.
  if (!c.alive || !c.enabled || !c.ownerActive) return false;
  return c.body == kNoBody || bodies_[c.body].ownerActive;
}

// Stored pairs with the old serial match nothing in Diff, so the collider leaves them without an
// End.
void World::Deactivated(ColliderSlot& c) { ++c.serial; }

void World::UpdateWorld(ColliderSlot& c) {
  if (c.body == kNoBody) {
    c.worldPose = c.pose;
  } else {
    const Pose& body = bodies_[c.body].pose;
    // The offset turns with the body: for a body at (10, 0, 0) turned 90 degrees about y, an
    // offset of (0, 0, 1) ends up at (11, 0, 0).
    c.worldPose.position = body.position + body.rotation * c.pose.position;
    c.worldPose.rotation = body.rotation * c.pose.rotation;
  }
  switch (c.shape) {
    case ShapeType::Sphere:
    case ShapeType::Capsule: {
      const RoundShape r = Round(c);
      c.bounds = {glm::min(r.p, r.q) - Vector3(r.radius), glm::max(r.p, r.q) + Vector3(r.radius)};
      break;
    }
    case ShapeType::Box: {
      const glm::mat3 m = glm::mat3_cast(c.worldPose.rotation);
      Vector3 extent(0);
      // Summing the absolute columns, scaled by the half extents, gives the tightest axis-aligned
      // box around the turned one. Half extents (2, 1, 1) turned 90 degrees about y become (1, 1,
      // 2).
      for (int i = 0; i < 3; ++i) extent += glm::abs(m[i]) * c.halfExtents[i];
      c.bounds = {c.worldPose.position - extent, c.worldPose.position + extent};
      break;
    }
    case ShapeType::Mesh: {
      const Aabb& local = c.mesh->Bounds();
      // The mesh's local box is turned as a whole instead of its vertices, so these bounds can be
      // wider than the mesh but never miss part of it.
      const Vector3 centre = (local.min + local.max) * 0.5f, half = (local.max - local.min) * 0.5f;
      const glm::mat3 m = glm::mat3_cast(c.worldPose.rotation);
      Vector3 extent(0);
      for (int i = 0; i < 3; ++i) extent += glm::abs(m[i]) * half[i];
      const Vector3 worldCentre = c.worldPose.position + c.worldPose.rotation * centre;
      c.bounds = {worldCentre - extent, worldCentre + extent};
      break;
    }
  }
}

void World::UpdateAttached(const BodySlot& body) {
  for (uint32_t c : body.colliders) UpdateWorld(colliders_[c]);
}

World::RoundShape World::Round(const ColliderSlot& c) const {
  const Vector3 centre = c.worldPose.position;
  if (c.shape == ShapeType::Sphere) return {centre, centre, c.radius};
  // The height includes both round ends: height 2 with radius 0.5 puts the segment's ends 0.5 from
  // the centre. A height of at most twice the radius leaves a sphere of that radius.
  const float half = std::max(0.0f, c.height * 0.5f - c.radius);
  const Vector3 axis = c.worldPose.rotation * Axis(c.axis);
  return {centre - axis * half, centre + axis * half, c.radius};
}

bool World::BlocksBody(const ColliderSlot& mover, const ColliderSlot& other) const {
  // Looks at the other side only: whether the mover is active, solid and round is for the caller
  // to test with IsRoundSolid. A collider of the mover's own body never blocks it.
  if (&mover == &other || !IsActive(other) || other.trigger) return false;
  if (other.body != kNoBody && (other.body == mover.body || bodies_[other.body].ballistic)) return false;
  return layers_.Collides(mover.layer, other.layer);
}

// ---- narrow phase ----

World::Closest World::Measure(const ColliderSlot& other, uint32_t feature, const RoundShape& shape) const {
  const Pose& pose = other.worldPose;
  Closest c;
  switch (other.shape) {
    case ShapeType::Sphere:
    case ShapeType::Capsule: {
      const RoundShape o = Round(other);
      const g::SegmentClosest s = g::SegmentSegment(shape.p, shape.q, o.p, o.q);
      c.normal = s.direction;
      c.front = s.distance > 0;
      // The other's radius is taken off but the shape's own is not, so callers compare with
      // shape.radius. Axes 3 apart and a radius of 1 on the other give 2; the result is negative
      // when the segment lies within that radius. As front only needs the axes to be apart, deeply
      // overlapping round shapes still have a direction to part in.
      c.distance = s.distance - o.radius;
      c.onOther = s.onOther + c.normal * o.radius;
      break;
    }
    case ShapeType::Box: {
      const Quaternion inverse = glm::conjugate(pose.rotation);
      const Vector3 p = inverse * (shape.p - pose.position), q = inverse * (shape.q - pose.position);
      const g::SegmentClosest s = g::SegmentLocalBox(p, q, other.halfExtents);
      c.distance = s.distance;
      c.onOther = pose.position + pose.rotation * s.onOther;
      c.normal = pose.rotation * s.direction;
      // A segment that reaches into the box has distance 0, so front is false and the box does not
      // push it out.
      c.front = s.distance > 0;
      break;
    }
    case ShapeType::Mesh: {
      const Quaternion inverse = glm::conjugate(pose.rotation);
      const Vector3 p = inverse * (shape.p - pose.position), q = inverse * (shape.q - pose.position);
      const TriangleMesh::Triangle& t = other.mesh->Triangles()[feature];
      const g::SegmentClosest s = g::SegmentTriangle(p, q, t.a, t.b, t.c);
      c.distance = s.distance;
      Vector3 n = t.normal;
      // At distance 0 the segment crosses the triangle: front stays false and the face normal is
      // kept.
      if (s.distance > 0) {
        const Vector3 dir = s.direction;
        c.front = glm::dot(dir, t.normal) > 0;
        if (!c.front) n = -t.normal;
        // The length of the cross product of two unit vectors is the sine of their angle, close to
        // the angle itself when small. At an edge or corner the true direction is used beyond that
        // limit; over the interior the face normal is used.
        if (!s.faceInterior && glm::length(glm::cross(dir, t.normal)) >= kFaceSnap) n = dir;
      }
      c.normal = pose.rotation * n;
      c.onOther = pose.position + pose.rotation * s.onOther;
      break;
    }
  }
  return c;
}

template <class Visit>
void World::ForEachFeature(const ColliderSlot& other, const RoundShape& shape, const Aabb& area,
                           const Vector3& motion, float reach, Visit&& visit) const {
  // Other shapes are a single feature, and Measure ignores the number for them.
  if (other.shape != ShapeType::Mesh) {
    visit(0u);
    return;
  }
  const Pose& pose = other.worldPose;
  const Quaternion inverse = glm::conjugate(pose.rotation);
  const Vector3 p = inverse * (shape.p - pose.position), q = inverse * (shape.q - pose.position);
  // The area's box, carried into the mesh's frame.
  const Vector3 centre = inverse * ((area.min + area.max) * 0.5f - pose.position);
  const Vector3 half = (area.max - area.min) * 0.5f;
  const glm::mat3 m = glm::mat3_cast(inverse);
  Vector3 extent(0);
  // Turning the area into the mesh's frame can only widen it, so no triangle within the area is
  // lost.
  for (int i = 0; i < 3; ++i) extent += glm::abs(m[i]) * half[i];
  const Aabb local{centre - extent, centre + extent};
  const Vector3 localMotion = inverse * motion;
  const auto& triangles = other.mesh->Triangles();
  other.mesh->Query(local, [&](uint32_t index) {
    const TriangleMesh::Triangle& t = triangles[index];
    const float dp = glm::dot(p - t.a, t.normal), dq = glm::dot(q - t.a, t.normal);
    // Wholly behind the face, it can neither block nor touch; and a segment that stays farther
    // than `reach` from the face's plane over the whole motion cannot come near the face.
    if (dp < 0 && dq < 0) return true;
    // Only motion towards the plane reduces the height. With ends 5 and 6 above it and a motion of
    // 3 towards it, the least height is 2, so the face is skipped for a reach of 0.5.
    if (std::min(dp, dq) + std::min(0.0f, glm::dot(localMotion, t.normal)) > reach) return true;
    return visit(index);
  });
}

bool World::ClosestContact(const ColliderSlot& mover, const ColliderSlot& other, Closest& out) const {
  // MoveBody stops a body kSkin short of what it hits, so a resting body does not overlap its
  // support; contact is therefore looked for within kContactOffset of the surface.
  const Aabb area = mover.bounds.Expanded(kContactOffset);
  if (!area.Overlaps(other.bounds)) return false;
  const RoundShape shape = Round(mover);
  const float reach = shape.radius + kContactOffset;
  out = Closest{};
  bool found = false;
  ForEachFeature(other, shape, area, Vector3(0), reach, [&](uint32_t feature) {
    const Closest c = Measure(other, feature, shape);
    // One contact is kept for the pair, the nearest feature in front of the segment.
    if (c.front && c.distance <= reach && c.distance < out.distance) {
      out = c;
      found = true;
    }
    return true;
  });
  return found;
}

bool World::Overlaps(const ColliderSlot& a, const ColliderSlot& b) const {
  if (!a.bounds.Overlaps(b.bounds)) return false;
  const bool aRound = a.shape == ShapeType::Sphere || a.shape == ShapeType::Capsule;
  const bool bRound = b.shape == ShapeType::Sphere || b.shape == ShapeType::Capsule;
  if (!aRound && !bRound) {
    if (a.shape == ShapeType::Box && b.shape == ShapeType::Box)
      return g::BoxesOverlap(a.worldPose.position, glm::mat3_cast(a.worldPose.rotation), a.halfExtents,
                             b.worldPose.position, glm::mat3_cast(b.worldPose.rotation), b.halfExtents);
    return false;  // box against mesh is not tested
  }
  // The round collider supplies the segment to measure from; when both are round it is a.
  const ColliderSlot& round = aRound ? a : b;
  const ColliderSlot& other = aRound ? b : a;
  const RoundShape shape = Round(round);
  bool overlap = false;
  ForEachFeature(other, shape, round.bounds, Vector3(0), shape.radius, [&](uint32_t feature) {
    // Any touch counts here, from either side of a triangle.
    overlap = Measure(other, feature, shape).distance <= shape.radius;
    // Returning false ends the mesh walk at the first triangle that touches.
    return !overlap;
  });
  return overlap;
}

bool World::IsRoundSolid(const ColliderSlot& c) const {
  return IsActive(c) && !c.trigger && (c.shape == ShapeType::Sphere || c.shape == ShapeType::Capsule);
}

// ---- motion ----

void World::Depenetrate(BodySlot& body) {
  for (int iteration = 0; iteration < kDepenetrationIterations; ++iteration) {
    // Each pass resolves only the deepest overlap over all the body's round colliders and then
    // measures again, since one push can end other overlaps or make new ones.
    float deepest = 0;
    Vector3 push(0);
    for (uint32_t mi : body.colliders) {
      const ColliderSlot& mover = colliders_[mi];
      if (!IsRoundSolid(mover)) continue;
      const RoundShape shape = Round(mover);
      for (const ColliderSlot& other : colliders_) {
        if (!BlocksBody(mover, other) || !mover.bounds.Overlaps(other.bounds)) continue;
        ForEachFeature(other, shape, mover.bounds, Vector3(0), shape.radius, [&](uint32_t feature) {
          const Closest c = Measure(other, feature, shape);
          const float depth = shape.radius - c.distance;
          if (c.front && depth > deepest) {
            deepest = depth;
            // A radius of 0.5 and a distance of 0.3 give a depth of 0.2; the extra kSkin leaves
            // the gap that MoveBody keeps as well.
            push = c.normal * (depth + kSkin);
          }
          return true;
        });
      }
    }
    if (deepest <= 0) return;
    body.pose.position += push;
    const Vector3 n = glm::normalize(push);
    const float into = glm::dot(body.velocity, n);
    // Takes away only the part of the velocity that points into the surface: (3, -4, 0) on a floor
    // with normal (0, 1, 0) becomes (3, 0, 0).
    if (into < 0) body.velocity -= n * into;
    // The next pass reads the colliders' cached poses and bounds, which must follow the push.
    UpdateAttached(body);
  }
}

void World::MoveBody(BodySlot& body, Vector3 displacement) {
  // The sweep below skips features the segment starts inside or behind, so overlaps are reduced
  // first.
  Depenetrate(body);
  for (int iteration = 0; iteration < kSlideIterations; ++iteration) {
    if (glm::length(displacement) < 1e-7f) break;
    // The share of the displacement that can be made before the earliest hit; 1 means the way is
    // free.
    float toi = 1;
    Vector3 hitNormal(0);
    for (uint32_t mi : body.colliders) {
      const ColliderSlot& mover = colliders_[mi];
      if (!IsRoundSolid(mover)) continue;
      const RoundShape shape = Round(mover);
      Aabb swept = mover.bounds;
      // Covers the start, the end and the straight way between them, so that a thin collider in
      // the middle is not missed.
      swept.Grow(Aabb{mover.bounds.min + displacement, mover.bounds.max + displacement});
      swept = swept.Expanded(kSkin);
      for (const ColliderSlot& other : colliders_) {
        if (!BlocksBody(mover, other) || !swept.Overlaps(other.bounds)) continue;
        // Conservative advancement against each convex feature: along a straight motion the
        // distance is convex in time, so stepping by gap / closing speed never passes the contact.
        ForEachFeature(other, shape, swept, displacement, shape.radius + kSkin, [&](uint32_t feature) {
          Closest c = Measure(other, feature, shape);
          if (!c.front) return true;
          float t = 0;
          for (int step = 0; step < kAdvancementIterations; ++step) {
            const float gap = c.distance - shape.radius - kSkin;
            // How far a whole displacement would bring the shape towards the surface. A gap of 0.5
            // with a closing of 2 therefore adds 0.25 to t.
            const float closing = -glm::dot(displacement, c.normal);
            if (closing <= 1e-9f) return true;  // moving away or along: it is never reached
            // This also holds for a negative gap: a body already within kSkin and moving inwards
            // is stopped with t still at 0, while one moving away has left through the line above.
            if (gap <= 1e-5f) break;
            t += gap / closing;
            // Another feature is hit no later than this one, so the rest of the advance cannot
            // matter.
            if (t >= toi) return true;
            const Vector3 offset = displacement * t;
            c = Measure(other, feature, RoundShape{shape.p + offset, shape.q + offset, shape.radius});
            if (!c.front) break;
          }
          if (t < toi) {
            toi = t;
            hitNormal = c.normal;
          }
          return true;
        });
      }
    }
    body.pose.position += displacement * toi;
    UpdateAttached(body);
    if (toi >= 1) break;
    // The rest of the way is bent along the surface. For (2, -2, 0) stopped at 0.25 by a floor,
    // (1.5, -1.5, 0) is left, which becomes (1.5, 0, 0) for the next pass.
    displacement *= (1 - toi);
    const float into = glm::dot(displacement, hitNormal);
    if (into < 0) displacement -= hitNormal * into;
    const float vInto = glm::dot(body.velocity, hitNormal);
    // The velocity loses the same part; otherwise gravity would build up a growing fall speed in a
    // body at rest on a floor.
    if (vInto < 0) body.velocity -= hitNormal * vInto;
  }
}

// ---- step ----

void World::Step(float dt) {
  // A nested step would rebuild events_ while Dispatch is walking through it.
  if (dispatching_) throw std::logic_error("World::Step called from a contact or trigger handler");
  for (uint32_t i = 0; i < bodies_.size(); ++i) {
    BodySlot& b = bodies_[i];
    if (!b.alive || !b.ownerActive) continue;
    if (b.kinematic) {
      // A force given to a kinematic body is dropped, so that it does not act later if the body
      // turns dynamic.
      b.force = Vector3(0);
      continue;
    }
    // The velocity changes first and the move uses the new one: from rest, gravity of -10 and dt
    // of 0.1 give -1, and the body falls 0.1 in this same step. Gravity is an acceleration, so
    // mass does not enter.
    b.velocity += ((b.useGravity ? gravity_ : Vector3(0)) + b.force * b.inverseMass) * dt;
    b.force = Vector3(0);
    if (b.ballistic) {
      const float angle = glm::length(b.angularVelocity) * dt;
      // Multiplying on the left turns about the world axes. A zero angle is skipped because a zero
      // axis cannot be normalized, and normalizing the product stops rounding errors from adding
      // up.
      if (angle > 0) b.pose.rotation = glm::normalize(glm::angleAxis(angle, glm::normalize(b.angularVelocity)) * b.pose.rotation);
      b.pose.position += b.velocity * dt;
      UpdateAttached(b);
    } else {
      // The body moves at once, so bodies later in the order are swept against its new place.
      MoveBody(b, b.velocity * dt);
    }
  }
  // The order matters: pairs are taken from the final poses of all bodies, Diff turns them into
  // events, and handlers run last, when they can change the world without disturbing either.
  FindPairs();
  Diff();
  Dispatch();
}

void World::FindPairs() {
  contacts_.clear();
  triggers_.clear();
  for (uint32_t ai = 0; ai < colliders_.size(); ++ai) {
    const ColliderSlot& a = colliders_[ai];
    // With a body required on this side, two static colliders are never compared. A pair with one
    // static collider comes up once, a pair of two bodies' colliders twice.
    if (a.body == kNoBody || !IsActive(a)) continue;
    for (uint32_t bi = 0; bi < colliders_.size(); ++bi) {
      const ColliderSlot& b = colliders_[bi];
      if (bi == ai || !IsActive(b) || b.body == a.body) continue;
      if (b.body != kNoBody && bi < ai) continue;  // that pair was seen from b's side
      if (!layers_.Collides(a.layer, b.layer) || !a.bounds.Overlaps(b.bounds.Expanded(kContactOffset))) continue;
      // The lower index goes into the high half, so colliders 7 and 3 give the same key in either
      // order.
      const uint64_t key = (static_cast<uint64_t>(std::min(ai, bi)) << 32) | std::max(ai, bi);
      if (a.trigger || b.trigger) {
        if (!Overlaps(a, b)) continue;
        // When both are triggers, b takes the trigger's role, and the pair is still reported once.
        const uint32_t trigger = b.trigger ? bi : ai, other = b.trigger ? ai : bi;
        triggers_.push_back({key, trigger, other, colliders_[trigger].serial, colliders_[other].serial, {}, {}});
        continue;
      }
      // Solid pairs touch only when one side is a dynamic body with a round collider.
      uint32_t self = kNoBody, other = kNoBody;
      // When both sides qualify, a becomes self, so two dynamic bodies yield one contact, reported
      // to a's body.
      if (IsDynamicBody(a.body) && IsRoundSolid(a)) self = ai, other = bi;
      else if (IsDynamicBody(b.body) && IsRoundSolid(b)) self = bi, other = ai;
      if (self == kNoBody) continue;
      if (colliders_[other].body != kNoBody && bodies_[colliders_[other].body].ballistic) continue;
      Closest c;
      if (!ClosestContact(colliders_[self], colliders_[other], c)) continue;
      // Measure's normal runs from the other collider to self; a contact reports the opposite
      // direction.
      contacts_.push_back({key, self, other, colliders_[self].serial, colliders_[other].serial, c.onOther, -c.normal});
    }
  }
  auto byKey = [](const PairState& l, const PairState& r) { return l.key < r.key; };
  std::sort(contacts_.begin(), contacts_.end(), byKey);
  std::sort(triggers_.begin(), triggers_.end(), byKey);
}

void World::Diff() {
  events_.clear();
  auto same = [](const PairState& l, const PairState& r) {
    // The key ignores which side is which, so a is compared too: if self and other change places,
    // the old contact ends and a new one begins.
    return l.key == r.key && l.a == r.a && l.serialA == r.serialA && l.serialB == r.serialB;
  };
  auto stillThere = [&](const PairState& p) {
    return colliders_[p.a].serial == p.serialA && colliders_[p.b].serial == p.serialB;
  };
  // Both lists are sorted by key: one pass each for the ends, the stays and the begins.
  auto diff = [&](const std::vector<PairState>& previous, const std::vector<PairState>& current, bool trigger) {
    // The cursor moves only forward, which works because the calling loop also goes through rising
    // keys; hence it is set back to 0 before each loop. Previous keys 1 and 3 with current keys 3
    // and 5 give End for 1, Stay for 3 and Begin for 5.
    auto kept = [&](const PairState& p, const std::vector<PairState>& in, size_t& at) {
      while (at < in.size() && in[at].key < p.key) ++at;
      return at < in.size() && same(in[at], p);
    };
    size_t at = 0;
    for (const PairState& p : previous)
      if (!kept(p, current, at) && stillThere(p)) events_.push_back({trigger, Phase::End, p});
    at = 0;
    for (const PairState& c : current)
      if (kept(c, previous, at)) events_.push_back({trigger, Phase::Stay, c});
    at = 0;
    for (const PairState& c : current)
      if (!kept(c, previous, at)) events_.push_back({trigger, Phase::Begin, c});
  };
  diff(previousContacts_, contacts_, false);
  diff(previousTriggers_, triggers_, true);
  // This step's pairs become the previous ones for the next; the swapped-out lists are cleared by
  // FindPairs and keep their memory.
  std::swap(previousContacts_, contacts_);
  std::swap(previousTriggers_, triggers_);
}

void World::Dispatch() {
  // Diff has already taken over this step's pairs, so their Begin is not kept for later: a
  // listener set afterwards first hears of them as Stay.
  if (!listener_) return;
  dispatching_ = true;
  for (const QueuedEvent& e : events_) {
    const ColliderSlot& a = colliders_[e.pair.a];
    const ColliderSlot& b = colliders_[e.pair.b];
    // A handler may have disabled, deactivated or destroyed either side since the step.
    if (a.serial != e.pair.serialA || b.serial != e.pair.serialB || !IsActive(a) || !IsActive(b)) continue;
    // Ids and owners are copied out of the slots before the handler runs, since a handler that
    // creates colliders may move the vector. The slots are looked up afresh for the next event.
    const ColliderId idA{MakeId(e.pair.a, a.generation)}, idB{MakeId(e.pair.b, b.generation)};
    // An exception derived from std::exception is logged here, so the remaining events still go
    // out and dispatching_ is reset.
    try {
      if (e.trigger) {
        listener_->OnTrigger(e.phase, TriggerPair{idA, idB, a.owner, b.owner});
      } else {
        const uint64_t bodyOwner = a.body != kNoBody ? bodies_[a.body].owner : 0;
        listener_->OnContact(e.phase, Contact{idA, idB, a.owner, b.owner, bodyOwner, e.pair.point, e.pair.normal});
      }
    } catch (const std::exception& error) {
      Log::Error(std::string("[Physics] event handler failed: ") + error.what());
    }
  }
  dispatching_ = false;
}

// ---- queries ----

int World::OverlapSphere(const Vector3& centre, float radius, uint32_t layerMask, bool includeTriggers,
                         std::span<OverlapHit> out) const {
  int count = 0;
  const Aabb area{centre - Vector3(radius), centre + Vector3(radius)};
  const RoundShape sphere{centre, centre, radius};
  for (uint32_t i = 0; i < colliders_.size(); ++i) {
    const ColliderSlot& c = colliders_[i];
    // Bit n of the mask stands for layer n: a collider on layer 3 needs the bit with value 8.
    if (!IsActive(c) || !((layerMask >> c.layer) & 1u) || (c.trigger && !includeTriggers)) continue;
    if (!area.Overlaps(c.bounds)) continue;
    float best = std::numeric_limits<float>::max();
    if (c.shape == ShapeType::Mesh) {
      const Pose& pose = c.worldPose;
      const Vector3 local = glm::conjugate(pose.rotation) * (centre - pose.position);
      const auto& triangles = c.mesh->Triangles();
      c.mesh->Query(Aabb{local - Vector3(radius), local + Vector3(radius)}, [&](uint32_t index) {
        const auto& t = triangles[index];
        // A mesh counts as a surface without an inside: a sphere within a closed mesh is a hit
        // only if some triangle lies within its radius.
        best = std::min(best, glm::length(local - g::ClosestPointOnTriangle(local, t.a, t.b, t.c)));
        return true;
      });
    } else {
      best = Measure(c, 0, sphere).distance;
    }
    if (best > radius) continue;
    // Measure is negative inside a round shape, so the distance is raised to 0. The count never
    // passes the size of out, and further hits push out the farthest.
    InsertNearest(out, count, OverlapHit{ColliderId{MakeId(i, c.generation)}, c.owner, std::max(0.0f, best)});
  }
  return count;
}

int World::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                   bool includeTriggers, std::span<RayHit> out) const {
  const float length = glm::length(direction);
  // Written as negated tests so that NaN is refused along with a zero direction or a negative
  // distance.
  if (!(length > 0) || !(maxDistance >= 0)) return 0;
  const Vector3 d = direction / length;
  // Infinity times a zero component of d would be NaN, so a finite length replaces it; the box
  // built from it is not used for an infinite ray.
  const Vector3 end = origin + d * (std::isinf(maxDistance) ? 1e6f : maxDistance);
  const Aabb ray{glm::min(origin, end), glm::max(origin, end)};
  int count = 0;
  for (uint32_t i = 0; i < colliders_.size(); ++i) {
    const ColliderSlot& c = colliders_[i];
    if (!IsActive(c) || !((layerMask >> c.layer) & 1u) || (c.trigger && !includeTriggers)) continue;
    if (!std::isinf(maxDistance) && !ray.Overlaps(c.bounds)) continue;
    const Pose& pose = c.worldPose;
    const Quaternion inverse = glm::conjugate(pose.rotation);
    float t = 0;
    Vector3 normal(0);
    bool hit = false;
    switch (c.shape) {
      case ShapeType::Sphere:
      case ShapeType::Capsule: {
        const RoundShape r = Round(c);
        hit = g::RayRoundSegment(origin, d, maxDistance, r.p, r.q, r.radius, t, normal);
        break;
      }
      case ShapeType::Box: {
        // Turning the ray into the box's frame keeps lengths, so t holds in world space as well
        // and only the normal has to be turned back.
        const Vector3 o = inverse * (origin - pose.position), ld = inverse * d;
        hit = g::RayLocalBox(o, ld, maxDistance, c.halfExtents, t, normal);
        normal = pose.rotation * normal;
        break;
      }
      case ShapeType::Mesh: {
        const Vector3 o = inverse * (origin - pose.position), ld = inverse * d;
        const Vector3 invD = 1.0f / ld;
        // Shrinks with each nearer hit, so later triangles are tested only up to it; the tree walk
        // itself keeps the full distance.
        float nearest = maxDistance;
        const auto& triangles = c.mesh->Triangles();
        c.mesh->QueryRay(o, invD, maxDistance, [&](uint32_t index) {
          const auto& tri = triangles[index];
          float th;
          if (g::RayTriangle(o, ld, nearest, tri.a, tri.b, tri.c, th) && (!hit || th < t)) {
            hit = true;
            t = th;
            nearest = th;
            normal = pose.rotation * tri.normal;
          }
          return true;
        });
        break;
      }
    }
    if (!hit) continue;
    InsertNearest(out, count, RayHit{ColliderId{MakeId(i, c.generation)}, c.owner, t, origin + d * t, normal});
  }
  return count;
}

}  // namespace engine::physics
