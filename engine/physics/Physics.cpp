/*
 * Connects the scene's components to one collision world. A step pushes changed object placements
 * into the world, simulates, and copies the poses of dynamic bodies back, using the last synced
 * pose to tell what moved in between. Live components sit in two registries of raw pointers and
 * remember their own slot there. Ray and overlap queries ask the world and turn owner ids back
 * into components, while sphere casts walk the collider registry directly.
 */
#include "engine/physics/Physics.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Loop.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/PhysicsLayerSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/World.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

struct State {
  std::unique_ptr<physics::World> world = std::make_unique<physics::World>();
  ContactDispatcher dispatcher;
  uint32_t epoch = 1;
  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> bodies;
  // The scratch buffers only grow and are overwritten by the next query of their kind, so raw hits
  // must be converted before another query runs.
  std::vector<physics::RayHit> rayScratch;
  std::vector<physics::OverlapHit> overlapScratch;
  // Cleared by Step just before simulating and set by the first WriteBack, so a later call in the
  // same step cannot overwrite placements changed since.
  bool wroteBack = false;
};

// Built on first use, so callers do not depend on the order in which source files initialise their
// statics.
State& S() {
  static State state;
  return state;
}

[[maybe_unused]] const bool registeredReset = [] {
  AddEngineReset([] { Physics::Reset(); });
  return true;
}();

// Compares exactly, without tolerance, so even the smallest move counts as a change. A rotation q
// and its negation count as different, which costs only an extra update.
bool SamePose(const physics::Pose& a, const physics::Pose& b) {
  return a.position == b.position && a.rotation == b.rotation;
}

}  // namespace

template <class T>
void Physics::AddTo(std::vector<T*>& list, T& item) {
  // A slot of -1 means not listed, so registering twice has no effect.
  if (item.registrySlot_ >= 0) return;
  item.registrySlot_ = static_cast<int32_t>(list.size());
  list.push_back(&item);
}

// Removes in constant time by moving the last entry into the gap: taking B out of [A, B, C, D]
// leaves [A, D, C], with D's slot now 1. Registry order is therefore not kept. An item that is not
// listed is ignored.
template <class T>
void Physics::RemoveFrom(std::vector<T*>& list, T& item) {
  const int32_t slot = item.registrySlot_;
  if (slot < 0 || static_cast<size_t>(slot) >= list.size() || list[static_cast<size_t>(slot)] != &item) return;
  list[static_cast<size_t>(slot)] = list.back();
  list[static_cast<size_t>(slot)]->registrySlot_ = slot;
  list.pop_back();
  // Must come last: when the item is itself the final entry, the swap above has just given it its
  // slot again.
  item.registrySlot_ = -1;
}

// Entries of the old world are recognised by their epoch and never reach the new one.
void Physics::Reset() {
  State& s = S();
  s.world = std::make_unique<physics::World>();
  ++s.epoch;
  // Components can outlive the reset. With a stale slot, AddTo would take them for listed and
  // never add them to the emptied registry.
  for (Collider* c : s.colliders) c->registrySlot_ = -1;
  for (Rigidbody* b : s.bodies) b->registrySlot_ = -1;
  s.colliders.clear();
  s.bodies.clear();
  Layers::Reset();
}

void Physics::Install() {
  Loop::SetPhysicsHook([](float step) { Step(step); });
  SetLayerChangedHook(&Physics::OnLayerChanged);
  S().world->SetListener(&S().dispatcher);
}

physics::World& Physics::World() { return *S().world; }
uint32_t Physics::Epoch() { return S().epoch; }

void Physics::LoadLayerSettings(std::string_view relative) {
  const std::shared_ptr<PhysicsLayerSettings> settings = Assets::LoadSettings<PhysicsLayerSettings>(relative);
  settings->Validate(Assets::DisplayName(relative));
  physics::LayerMatrix& matrix = World().Layers();
  for (const PhysicsLayerSettings::Layer& layer : settings->layers) {
    Layers::SetName(layer.index, layer.name);
    matrix.SetName(layer.index, layer.name);
  }
  // Layers the file leaves unnamed take the name the engine already has for them. Every pair is
  // switched back on before the file's exceptions are applied, so loading also drops pairs ignored
  // earlier through IgnoreLayerCollision.
  for (int a = 0; a < Layers::kCount; ++a) {
    if (matrix.Name(a).empty() && !Layers::LayerToName(a).empty()) matrix.SetName(a, Layers::LayerToName(a));
    for (int b = 0; b < Layers::kCount; ++b) matrix.SetCollides(a, b, true);
  }
  for (const PhysicsLayerSettings::Pair& pair : settings->ignoredCollisions) {
    // Names resolve through Layers, so the naming loop has to run first. An index outside 0..31
    // makes SetCollides throw.
    matrix.SetCollides(Layers::NameToLayer(pair.a), Layers::NameToLayer(pair.b), false);
  }
}

void Physics::Register(Collider& collider) { AddTo(S().colliders, collider); }
void Physics::Unregister(Collider& collider) { RemoveFrom(S().colliders, collider); }
std::span<Rigidbody* const> Physics::Bodies() { return S().bodies; }

void Physics::Register(Rigidbody& body) { AddTo(S().bodies, body); }
void Physics::Unregister(Rigidbody& body) { RemoveFrom(S().bodies, body); }

void Physics::RehomeColliders(GameObject& root) {
  for (Collider* c : root.GetComponentsInChildren<Collider>()) {
    if (!c->IsActiveAndEnabled()) continue;
    // Rebuilds only when the body found now differs from the one the collider was attached to;
    // colliders that cannot attach, such as meshes, are left alone.
    if (c->CanAttach() && c->FindBody() != c->body_.Get()) c->Rebuild();
  }
}

void Physics::OnLayerChanged(GameObject& object) {
  const int layer = object.Layer();
  for (const auto& component : object.Components()) {
    auto* c = dynamic_cast<Collider*>(component.get());
    if (c == nullptr || !c->id_) continue;
    if (layer < 0 || layer >= Layers::kCount) {
      Log::Warning("[Physics] layer " + std::to_string(layer) + " of '" + object.Name() +
                   "' is outside 0..31; its colliders keep their layer");
      // Returning here gives one warning per object however many colliders it has.
      return;
    }
    World().SetLayer(c->id_, layer);
  }
}

// Bodies go first because the poses of attached colliders are worked out from the synced pose of
// their body.
void Physics::SyncToWorld() {
  State& s = S();
  physics::World& world = *s.world;
  for (Rigidbody* b : s.bodies) {
    if (!b->id_) continue;
    const Transform& t = b->GetTransform();
    const Vector3 position = t.Position();
    const Quaternion rotation = t.Rotation();
    if (position != b->syncedPosition_ || rotation != b->syncedRotation_) {
      world.SetBodyPose(b->id_, physics::Pose{position, rotation});
      b->syncedPosition_ = position;
      b->syncedRotation_ = rotation;
    }
  }
  for (Collider* c : s.colliders) {
    if (!c->id_) continue;
    physics::Pose pose = c->ShapeWorldPose();
    if (Rigidbody* body = c->body_.Get()) {
      // An attached collider is stored relative to its body. With an unrotated body at (10, 0, 0)
      // and a collider at (12, 0, 0) the pose is (2, 0, 0), and it stays so when both move
      // together, so nothing is pushed. The conjugate equals the inverse only for a unit rotation.
      const Quaternion inverse = glm::conjugate(body->syncedRotation_);
      pose = physics::Pose{inverse * (pose.position - body->syncedPosition_), inverse * pose.rotation};
    }
    if (!SamePose(pose, c->applied_)) {
      world.SetColliderPose(c->id_, pose);
      c->applied_ = pose;
    }
  }
}

void Physics::WriteBack() {
  State& s = S();
  if (s.wroteBack) return;
  s.wroteBack = true;
  for (Rigidbody* b : s.bodies) {
    // Kinematic bodies are skipped because their objects drive the world, not the reverse.
    if (!b->id_ || b->isKinematic) continue;
    const physics::Pose pose = s.world->BodyPose(b->id_);
    Transform& t = b->GetTransform();
    t.SetPositionAndRotation(pose.position, pose.rotation);
    // Reads the placement back from the transform instead of keeping the world's pose, so rounding
    // inside the transform does not look like a move by game code at the next sync.
    b->syncedPosition_ = t.Position();
    b->syncedRotation_ = t.Rotation();
  }
}

void Physics::Step(float dt) {
  State& s = S();
  SyncToWorld();
  s.wroteBack = false;
  s.dispatcher.BeginStep();
  // Set on each step because Reset replaces the world that Install gave the listener to.
  s.world->SetListener(&s.dispatcher);
  s.world->Step(dt);
  WriteBack();
  // Shifts the pose history, with index 0 the previous step and 1 the newest. It runs after
  // WriteBack so that index 1 holds the simulated result, and it covers kinematic bodies too.
  for (Rigidbody* b : s.bodies) {
    const Transform& t = b->GetTransform();
    b->stepPositions_[0] = b->stepPositions_[1];
    b->stepRotations_[0] = b->stepRotations_[1];
    b->stepPositions_[1] = t.Position();
    b->stepRotations_[1] = t.Rotation();
  }
}

Vector3 Physics::Gravity() { return World().Gravity(); }
void Physics::SetGravity(const Vector3& gravity) { World().SetGravity(gravity); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return !World().Layers().Collides(a, b); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { World().Layers().SetCollides(a, b, !ignore); }

int Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::span<RaycastHit> out,
                     uint32_t layerMask, bool includeTriggers) {
  State& s = S();
  if (s.rayScratch.size() < out.size()) s.rayScratch.resize(out.size());
  const std::span<physics::RayHit> raw(s.rayScratch.data(), out.size());
  const int n = s.world->Raycast(origin, direction, maxDistance, layerMask, includeTriggers, raw);
  int written = 0;
  for (int i = 0; i < n; ++i) {
    Collider* c = Collider::FromOwner(raw[static_cast<size_t>(i)].owner);
    // A hit whose owner no longer resolves to a collider is dropped and the rest close up in
    // order, so the count can be below the world's.
    if (c == nullptr) continue;
    const physics::RayHit& h = raw[static_cast<size_t>(i)];
    out[static_cast<size_t>(written++)] = RaycastHit{c, h.distance, h.point, h.normal};
  }
  return written;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                      uint32_t layerMask, bool includeTriggers) {
  // With room for one hit only the nearest is kept; `hit` stays unwritten when the result is
  // false.
  return Raycast(origin, direction, maxDistance, std::span<RaycastHit>(&hit, 1), layerMask, includeTriggers) > 0;
}

int Physics::OverlapSphere(const Vector3& centre, float radius, std::span<Collider*> out, uint32_t layerMask,
                           bool includeTriggers) {
  State& s = S();
  if (s.overlapScratch.size() < out.size()) s.overlapScratch.resize(out.size());
  const std::span<physics::OverlapHit> raw(s.overlapScratch.data(), out.size());
  const int n = s.world->OverlapSphere(centre, radius, layerMask, includeTriggers, raw);
  int written = 0;
  for (int i = 0; i < n; ++i) {
    if (Collider* c = Collider::FromOwner(raw[static_cast<size_t>(i)].owner)) out[static_cast<size_t>(written++)] = c;
  }
  return written;
}

int Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                        std::span<RaycastHit> out, uint32_t layerMask, bool includeTriggers) {
  const float length = glm::length(direction);
  // The negated comparisons also reject NaN. A zero radius or zero distance is allowed, a zero
  // direction is not.
  if (out.empty() || !(length > 0) || !(maxDistance >= 0) || !(radius >= 0)) return 0;
  const physics::SphereSweep sweep(origin, direction / length, radius, maxDistance);
  const int capacity = static_cast<int>(out.size());
  int count = 0;
  for (Collider* c : S().colliders) {
    // The sweep bypasses the world's own query, so the trigger, activity and layer filters are
    // applied here.
    if (!c->id_ || !c->IsActiveAndEnabled() || (c->isTrigger && !includeTriggers)) continue;
    const int layer = c->GetGameObject().Layer();
    if (layer < 0 || layer >= Layers::kCount || ((layerMask >> layer) & 1u) == 0) continue;
    physics::SphereSweep::Hit h;
    if (!c->SweepSphere(sweep, h)) continue;
    // Keep the nearest `capacity` hits, sorted; ties keep registry order.
    if (count == capacity && !(h.distance < out[static_cast<size_t>(count - 1)].distance)) continue;
    // When the buffer is full the farthest hit gives up its place. With capacity 2 and distances
    // [2, 5], a hit at 3 gives [2, 3], and a hit at 1 after that shifts the 2 along and gives [1,
    // 2].
    int i = count < capacity ? count++ : capacity - 1;
    while (i > 0 && out[static_cast<size_t>(i - 1)].distance > h.distance) {
      out[static_cast<size_t>(i)] = out[static_cast<size_t>(i - 1)];
      --i;
    }
    out[static_cast<size_t>(i)] = RaycastHit{c, h.distance, h.point, h.normal};
  }
  return count;
}

}  // namespace engine
