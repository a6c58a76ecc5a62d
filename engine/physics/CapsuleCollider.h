// A capsule collider along a local axis (direction 0 = X, 1 = Y, 2 = Z): height is the whole
// length including the caps; below twice the radius it is a sphere. The height may change at run
// time (the rider's stick) and takes effect for the next step and query.
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float Radius() const { return radius; }
  void SetRadius(float r);
  float Height() const { return height; }
  void SetHeight(float h);
  int Direction() const { return direction; }
  // 0, 1 or 2; rebuilds the entry.
  void SetDirection(int axis);

  template <class F>
  static void Describe(F& f) {
    Collider::Describe(f);
    f.Field("radius", &CapsuleCollider::radius);
    f.Field("height", &CapsuleCollider::height);
    f.Field("direction", &CapsuleCollider::direction);
  }

 protected:
  physics::ColliderId CreateShape(physics::World& world, const physics::ColliderDesc& desc) override;
  bool SweepSphere(const physics::SphereSweep& sweep, physics::SphereSweep::Hit& hit) const override;

 private:
  // World-scaled radius and height.
  float ScaledRadius() const;
  float ScaledHeight() const;

  float radius = 0.5f;
  float height = 2;
  int direction = 1;
};

}  // namespace engine
