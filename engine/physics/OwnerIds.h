// The owner ids the bridge gives the collision world: an engine object's instance id and
// generation in one number, so an id names only that object and never a later one in its slot.
#pragma once
#include <cstdint>

#include "engine/core/Object.h"

namespace engine::OwnerIds {

inline uint64_t Of(const Object& object) {
  return (static_cast<uint64_t>(object.Generation()) << 32) | static_cast<uint32_t>(object.InstanceId());
}

// The object, or nullptr once it is gone.
inline Object* Find(uint64_t owner) {
  return Object::Find(static_cast<int32_t>(owner & 0xFFFFFFFFu), static_cast<uint32_t>(owner >> 32));
}

}  // namespace engine::OwnerIds
