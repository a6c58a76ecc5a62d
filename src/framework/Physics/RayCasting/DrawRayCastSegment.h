// A probe straight ahead of its object: every physics step it casts a ray along its forward axis,
// `range` long, against one layer (12 here), and exposes what it found for other code to read.
// rayEnd, a child marking the ray's end, is moved to (0, 0, range) each step.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "framework/Utility/LayerMask/LayerMaskUtils.h"

namespace vantry::Commons::Physics::RayCasting {

class DrawRayCastSegment : public engine::Component {
 public:
  void OnStart() override;
  void OnPhysicsStep() override;

  bool Detected() const { return detected; }
  // Distance and object of the last hit; kept when a later probe finds nothing.
  float RayHitDistance() const { return rayHitDistance; }
  engine::GameObject* ObjectInRange() const { return objectInRange.Get(); }
  const engine::Vector3& Forward() const { return forward; }
  float Range() const { return range; }
  void SetRange(float r) { range = r; }
  void SetRayEnd(engine::GameObject* end) { rayEnd.Reset(end); }
  int32_t MaskValue() const { return maskPack.Value(); }

  template <class F>
  static void Describe(F& f) {
    f.Field("rayEnd", &DrawRayCastSegment::rayEnd);
    f.Field("range", &DrawRayCastSegment::range);
  }

 protected:
  // The one layer probed.
  virtual int ProbedLayer() const { return 12; }

 private:
  engine::Ref<engine::GameObject> rayEnd;
  bool detected = false;
  float rayHitDistance = 0;
  engine::Ref<engine::GameObject> objectInRange;
  engine::Vector3 forward{0, 0, 1};
  Utility::LayerMask::LayerMaskUtils::LayerMaskPack maskPack;
  float range = 0;
};

}  // namespace vantry::Commons::Physics::RayCasting
