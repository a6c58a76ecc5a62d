// What a scene-component singleton needs from the engine core, one set per component type T.
// Only declared here: the core's wiring defines these members (for every T, or by specialising
// the template), and until then a scene-component singleton cannot be instantiated.
#pragma once

namespace vantry::Commons::Utility::Singleton {

template <class T>
struct SceneSingletonHost {
  // The first active component of type T in the loaded scenes, or nullptr.
  static T* FindFirstActive();
  // A new scene object named after T's simple type name (no namespace), with a T added to it and
  // marked to survive scene loads; returns that component. T's creation callback runs inside.
  static T* CreateOnPersistentObject();
  // False once the component (or its object) has been destroyed.
  static bool IsAlive(const T* component);
  // Destroys the component's whole scene object at once.
  static void DestroyObjectNow(T* component);
};

}  // namespace vantry::Commons::Utility::Singleton
