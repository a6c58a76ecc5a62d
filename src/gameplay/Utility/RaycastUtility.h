// Picks the nearest hit out of a ray or sphere cast's buffer.
#pragma once
#include <optional>
#include <span>

#include "engine/physics/RaycastHit.h"

namespace vantry::Game::Utility {

class RaycastUtility {
 public:
  RaycastUtility() = delete;

  // The hit of smallest distance among the first disregardAfterThisIndex entries (all entries
  // when not given; callers pass at most the buffer's length, such as a cast's count). Entries
  // without a collider are skipped; the first of equal distances wins; none qualifying gives an
  // empty hit. An empty buffer throws FrameworkError (argument) "Raycast hits array can not be
  // null or empty for distance comparison".
  static engine::RaycastHit GetClosestDistanceRaycastHit(std::span<const engine::RaycastHit> raycastHits,
                                                         std::optional<int> disregardAfterThisIndex = std::nullopt);

  // The working value of the last call.
  static inline engine::RaycastHit closestRaycastHit;
};

}  // namespace vantry::Game::Utility
