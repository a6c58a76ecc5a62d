// An editor-set query asset that lists the scene objects under a screen position: a ray cast
// along the camera's ray through it, into buffers made once by Initialize.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/Reflected.h"

namespace Commons::Physics::RayCasting {

class ScreenRaycaster : public engine::Reflected {
 public:
  using Objects = std::vector<engine::Ref<engine::GameObject>>;

  // Makes both buffers anew with maxHitCount entries; a second call warns and goes on.
  void Initialize();
  // nullptr without a hit; otherwise the reused list itself: the hit objects in the query's order,
  // then empty entries up to maxHitCount. Valid until the next Cast or Clear.
  template <class Camera>
  const Objects* Cast(const Camera& camera, const engine::Vector3& screenPosition) {
    const auto ray = camera.ScreenPointToRay(engine::Vector2(screenPosition.x, screenPosition.y));
    return CastAlong(ray.origin, ray.direction);
  }
  const Objects* CastAlong(const engine::Vector3& origin, const engine::Vector3& direction);
  void Clear();

  void SetAssetName(std::string name) { assetName = std::move(name); }

  template <class F>
  static void Describe(F& f) {
    f.Field("hitLayerMask", &ScreenRaycaster::hitLayerMask);
    f.Field("maxRayDistance", &ScreenRaycaster::maxRayDistance);
    f.Field("maxHitCount", &ScreenRaycaster::maxHitCount).Range(0, 1024);  // the hit buffer's size
  }

  uint32_t hitLayerMask = 0;
  float maxRayDistance = 0;
  int maxHitCount = 0;

 private:
  std::string assetName;
  Objects hitObjects;
  std::vector<engine::RaycastHit> hitResults;
  bool initialized = false;
};

}  // namespace Commons::Physics::RayCasting
