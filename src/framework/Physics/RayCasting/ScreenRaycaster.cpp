/*
 * Collects the objects hit by one ray. Initialize makes two buffers of equal size; CastAlong has
 * the query fill hitResults, then points the first n entries of hitObjects at the objects hit. The
 * caller gets a pointer to that member list, not a copy.
 */
#include "framework/Physics/RayCasting/ScreenRaycaster.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "framework/Physics/RayCasting/RepeatedInitializeWarning.h"

namespace Commons::Physics::RayCasting {

ENGINE_REGISTER_TYPE(ScreenRaycaster, "Commons.Physics.RayCasting.ScreenRaycaster");

void ScreenRaycaster::Initialize() {
  if (initialized) WarnRepeatedInitialize("ScreenRaycaster", assetName);
  const size_t size = static_cast<size_t>(std::max(maxHitCount, 0));
  hitObjects.assign(size, engine::Ref<engine::GameObject>());
  hitResults.assign(size, engine::RaycastHit{});
  initialized = true;
}

const ScreenRaycaster::Objects* ScreenRaycaster::CastAlong(const engine::Vector3& origin,
                                                           const engine::Vector3& direction) {
  // Blanked before the query, so a cast with fewer hits leaves no objects of the previous one
  // behind the new ones.
  std::fill(hitObjects.begin(), hitObjects.end(), engine::Ref<engine::GameObject>());
  const int n = engine::Physics::Raycast(origin, direction, maxRayDistance, hitResults, hitLayerMask);
  if (n == 0) return nullptr;
  for (int i = 0; i < n; ++i) hitObjects[static_cast<size_t>(i)].Reset(hitResults[static_cast<size_t>(i)].Object());
  return &hitObjects;
}

void ScreenRaycaster::Clear() {
  // Blanks the entries but keeps both sizes, so casting can go on without another Initialize.
  std::fill(hitObjects.begin(), hitObjects.end(), engine::Ref<engine::GameObject>());
  std::fill(hitResults.begin(), hitResults.end(), engine::RaycastHit{});
}

}  // namespace Commons::Physics::RayCasting
