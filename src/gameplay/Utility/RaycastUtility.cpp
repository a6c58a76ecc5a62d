/*
 * Scans a hit buffer for the nearest hit that has a collider, keeping the best so far in a static
 * that each call resets, and returns a copy of it.
 */
#include "gameplay/Utility/RaycastUtility.h"

#include <algorithm>

#include "framework/Utility/FrameworkError.h"

namespace vantry::Game::Utility {

engine::RaycastHit RaycastUtility::GetClosestDistanceRaycastHit(std::span<const engine::RaycastHit> raycastHits,
                                                                 std::optional<int> disregardAfterThisIndex) {
  using Commons::Utility::FrameworkError;
  closestRaycastHit = engine::RaycastHit{};
  if (raycastHits.empty()) {
    throw FrameworkError(FrameworkError::Kind::Argument,
                         "Raycast hits array can not be null or empty for distance comparison", "raycastHits");
  }
  // With 8 entries, a limit of -1 reads none, 3 reads three and 20 reads all eight. Negatives are
  // raised to 0 before the cast, which would otherwise make them huge.
  const size_t count = disregardAfterThisIndex
                           ? std::min(raycastHits.size(), static_cast<size_t>(std::max(*disregardAfterThisIndex, 0)))
                           : raycastHits.size();
  for (size_t i = 0; i < count; ++i) {
    const engine::RaycastHit& hit = raycastHits[i];
    if (hit.collider == nullptr) continue;
    // A null collider in the running result means nothing has been found yet, so the first valid
    // hit is taken whatever its distance.
    if (closestRaycastHit.collider == nullptr || hit.distance < closestRaycastHit.distance) closestRaycastHit = hit;
  }
  return closestRaycastHit;
}

}  // namespace vantry::Game::Utility
