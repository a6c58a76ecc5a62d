// Surface values of a collider, as content (settings/<Name>.json). The collision layer resolves
// contacts without friction and without bounce whatever these say; they are kept with the
// collider so content states what its surfaces are.
#pragma once

namespace engine {

struct PhysicMaterial {
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0;

  template <class F>
  static void Describe(F& f) {
    f.Field("dynamicFriction", &PhysicMaterial::dynamicFriction);
    f.Field("staticFriction", &PhysicMaterial::staticFriction);
    f.Field("bounciness", &PhysicMaterial::bounciness);
  }
};

}  // namespace engine
