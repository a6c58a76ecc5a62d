// Short constructors for collision-layer descriptions in tests.
#pragma once
#include "engine/physics/World.h"

namespace palomir::testing {

// The defaults leave the body id and pose value-initialized and make a solid collider on layer 0,
// so a test passes only the arguments it depends on.
inline engine::physics::ColliderDesc Desc(uint64_t owner, engine::physics::BodyId body = {},
                                          engine::physics::Pose pose = {}, int layer = 0, bool trigger = false) {
  engine::physics::ColliderDesc d;
  d.owner = owner;
  d.body = body;
  d.pose = pose;
  d.layer = layer;
  d.trigger = trigger;
  return d;
}

// Only the position of the pose is set; its other parts stay as BodyDesc constructs them. Gravity
// is off unless asked for.
inline engine::physics::BodyDesc BodyAt(uint64_t owner, const engine::Vector3& position, bool useGravity = false,
                                        bool kinematic = false) {
  engine::physics::BodyDesc d;
  d.owner = owner;
  d.pose.position = position;
  d.useGravity = useGravity;
  d.kinematic = kinematic;
  return d;
}

}  // namespace palomir::testing
