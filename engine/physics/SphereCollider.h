// A sphere collider: radius about the centre, scaled by the largest world-scale component.
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float Radius() const { return radius; }
  void SetRadius(float r);

  template <class F>
  static void Describe(F& f) {
    Collider::Describe(f);
    f.Field("radius", &SphereCollider::radius);
  }

 protected:
  physics::ColliderId CreateShape(physics::World& world, const physics::ColliderDesc& desc) override;
  bool SweepSphere(const physics::SphereSweep& sweep, physics::SphereSweep::Hit& hit) const override;

 private:
  float radius = 0.5f;
};

}  // namespace engine
