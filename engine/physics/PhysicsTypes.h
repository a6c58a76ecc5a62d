// Small value types of the collision layer: handles, poses, bounds and the records that events
// and queries hand back.
#pragma once
#include <cstdint>

#include "engine/math/Math.h"

namespace engine::physics {

// Handles know their slot and its generation: a handle to a destroyed body or collider is stale
// and every call with it is ignored (reads give defaults). Value 0 is "none".
struct BodyId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(BodyId, BodyId) = default;
};
struct ColliderId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(ColliderId, ColliderId) = default;
};

// Rigid placement, no scale.
struct Pose {
  Vector3 position{0};
  Quaternion rotation{1, 0, 0, 0};
};

struct Aabb {
  Vector3 min{0}, max{0};
  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
  void Grow(const Vector3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void Grow(const Aabb& o) {
    min = glm::min(min, o.min);
    max = glm::max(max, o.max);
  }
  Aabb Expanded(float by) const { return {min - Vector3(by), max + Vector3(by)}; }
};

enum class ShapeType : uint8_t { Sphere, Capsule, Box, Mesh };

// One contact pair as reported after a step. `self` is the collider on the moving (dynamic) body,
// `other` the collider it touches. `normal` is the first contact's normal in the sense from
// `self` into `other` (a capsule lying on a floor gets (0, -1, 0)); `point` lies on `other`.
struct Contact {
  ColliderId self, other;
  uint64_t selfOwner = 0, otherOwner = 0;
  uint64_t bodyOwner = 0;  // owner of the body that `self` belongs to: contacts are reported to it
  Vector3 point{0}, normal{0};
};

// One trigger pair: `trigger` is a trigger collider, `other` the collider inside it (which may be a
// trigger too). At least one of the two belongs to a body.
struct TriggerPair {
  ColliderId trigger, other;
  uint64_t triggerOwner = 0, otherOwner = 0;
};

struct RayHit {
  ColliderId collider;
  uint64_t owner = 0;
  float distance = 0;
  Vector3 point{0}, normal{0};  // the normal faces the ray
};

struct OverlapHit {
  ColliderId collider;
  uint64_t owner = 0;
  float distance = 0;  // from the sphere's centre to the collider's surface, 0 when inside
};

}  // namespace engine::physics
