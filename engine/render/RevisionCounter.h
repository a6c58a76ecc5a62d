// Process-wide revision numbers for data that back ends copy to the GPU (meshes, textures): each
// change takes a new number, so a copy is stale exactly when the numbers differ, even when a new
// object reuses a freed one's address.
#pragma once
#include <cstdint>

namespace engine {

class RevisionCounter {
 public:
  // Never 0, never repeats; thread-safe.
  static uint64_t Next();
};

}  // namespace engine
