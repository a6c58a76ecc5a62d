// An oriented box collider: size (full edge lengths) about the centre, scaled by the world scale.
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  const Vector3& Size() const { return size; }
  void SetSize(const Vector3& s);

  template <class F>
  static void Describe(F& f) {
    Collider::Describe(f);
    f.Field("size", &BoxCollider::size);
  }

 protected:
  physics::ColliderId CreateShape(physics::World& world, const physics::ColliderDesc& desc) override;
  bool SweepSphere(const physics::SphereSweep& sweep, physics::SphereSweep::Hit& hit) const override;

 private:
  Vector3 size{1};
};

}  // namespace engine
