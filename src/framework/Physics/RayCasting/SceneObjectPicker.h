// An editor-set query asset that picks one scene object under a screen position: a sphere cast
// along the camera's ray through it. Initialize once before the first Pick; Pick allocates nothing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/Reflected.h"

namespace Commons::Physics::RayCasting {

class SceneObjectPicker : public engine::Reflected {
 public:
  // Makes the hit buffer anew with maxHitCount entries; a second call warns and goes on.
  void Initialize();
  // The object under screenPosition, or nullptr. Camera is any camera with
  // ScreenPointToRay(glm::vec2) -> {origin, direction}.
  template <class Camera>
  engine::GameObject* Pick(const Camera& camera, const engine::Vector3& screenPosition) {
    const auto ray = camera.ScreenPointToRay(engine::Vector2(screenPosition.x, screenPosition.y));
    return PickAlong(ray.origin, ray.direction);
  }
  // Pick along a ray already made.
  engine::GameObject* PickAlong(const engine::Vector3& origin, const engine::Vector3& direction);
  void Clear();

  // The asset's name in messages (the loader sets it, usually to the asset path).
  void SetAssetName(std::string name) { assetName = std::move(name); }
  const std::vector<engine::RaycastHit>& HitResults() const { return hitResults; }

  template <class F>
  static void Describe(F& f) {
    f.Field("hitLayerMask", &SceneObjectPicker::hitLayerMask);
    f.Field("radius", &SceneObjectPicker::radius);
    f.Field("maxDistance", &SceneObjectPicker::maxDistance);
    f.Field("maxHitCount", &SceneObjectPicker::maxHitCount).Range(0, 1024);  // the hit buffer's size
  }

  uint32_t hitLayerMask = 0;
  float radius = 0;
  float maxDistance = 0;
  int maxHitCount = 0;

  // Of the first n hits in the order given, the one chosen by the nearest-hit rule: a later hit
  // replaces the choice only when it is both nearer along the ray and nearer to the ray's line.
  static int NearestHit(const engine::RaycastHit* hits, int n, const engine::Vector3& origin,
                        const engine::Vector3& direction);

 private:
  std::string assetName;
  std::vector<engine::RaycastHit> hitResults;
  bool initialized = false;
};

}  // namespace Commons::Physics::RayCasting
