/*
 * Turns a sphere cast with possibly several hits into a single object. Initialize sizes the buffer
 * that PickAlong hands to the query, and NearestHit then chooses among the first n entries. The
 * buffer is a member, reused from pick to pick.
 */
#include "framework/Physics/RayCasting/SceneObjectPicker.h"

#include <algorithm>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "framework/Physics/RayCasting/RepeatedInitializeWarning.h"
#include "framework/Utility/EngineUtility.h"

namespace Commons::Physics::RayCasting {

ENGINE_REGISTER_TYPE(SceneObjectPicker, "Commons.Physics.RayCasting.SceneObjectPicker");

void SceneObjectPicker::Initialize() {
  if (initialized) WarnRepeatedInitialize("SceneObjectPicker", assetName);
  // A negative maxHitCount gives an empty buffer instead of wrapping to a huge size_t.
  hitResults.assign(static_cast<size_t>(std::max(maxHitCount, 0)), engine::RaycastHit{});
  initialized = true;
}

int SceneObjectPicker::NearestHit(const engine::RaycastHit* hits, int n, const engine::Vector3& origin,
                                  const engine::Vector3& direction) {
  float bestAlong = std::numeric_limits<float>::max();
  float bestDistance = std::numeric_limits<float>::max();
  int chosen = 0;
  for (int i = 0; i < n; ++i) {
    float mu = 0;
    const engine::Vector3 onLine = vantry::Commons::Utility::EngineUtility::ProjectPointOnLine(
        hits[i].point, origin, origin + direction, mu, false);
    // A negative mu counts as 0; once the choice stands at 0, the strict comparison below lets no
    // later hit replace it.
    const float along = std::max(mu, 0.0f);
    const engine::Vector3 off = hits[i].point - onLine;
    const float distance = glm::dot(off, off);
    // Both values must shrink: after a hit at along 5 and squared distance 0.04, one at 3 and 0.09
    // is passed over, while one at 3 and 0.01 wins.
    if (along < bestAlong && distance < bestDistance) {
      bestAlong = along;
      bestDistance = distance;
      chosen = i;
    }
  }
  return chosen;
}

engine::GameObject* SceneObjectPicker::PickAlong(const engine::Vector3& origin, const engine::Vector3& direction) {
  const int n = engine::Physics::SphereCast(origin, radius, direction, maxDistance, hitResults, hitLayerMask);
  if (n == 0) return nullptr;
  if (n == 1) return hitResults[0].Object();
  return hitResults[static_cast<size_t>(NearestHit(hitResults.data(), n, origin, direction))].Object();
}

void SceneObjectPicker::Clear() { std::fill(hitResults.begin(), hitResults.end(), engine::RaycastHit{}); }

}  // namespace Commons::Physics::RayCasting
