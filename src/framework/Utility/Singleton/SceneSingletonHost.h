// What a scene-component singleton needs from the engine core, one set per component type T
// (an engine::Component).
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace vantry::Commons::Utility::Singleton {

template <class T>
struct SceneSingletonHost {
  // The first active component of type T in the loaded scenes that is not being destroyed, or
  // nullptr.
  static T* FindFirstActive() {
    for (T* found : engine::FindObjectsOfType<T>(false)) {
      if (IsAlive(found)) return found;
    }
    return nullptr;
  }
  // A new scene object named after T's simple type name (no namespace), with a T added to it and
  // marked to survive scene loads; returns that component. T's creation callback runs inside.
  static T* CreateOnPersistentObject() {
    std::string name = engine::TypeRegistry::NameOf(typeid(T));
    for (const char* separator : {".", "::"}) {
      const auto at = name.rfind(separator);
      if (at != std::string::npos) name = name.substr(at + std::char_traits<char>::length(separator));
    }
    engine::GameObject* object = engine::GameObject::Create(name);
    engine::KeepAcrossLoads(*object);
    return object->AddComponent<T>();
  }
  // False for none, and for a component whose object is being destroyed (a live handle's target).
  static bool IsAlive(const T* component) {
    return component != nullptr && !component->GetGameObject().IsDestroyPending();
  }
  // Destroys the component's whole scene object: it gets no further callbacks from now on and is
  // freed at the end of the frame (freeing it inside its own creation callback would pull the
  // object out from under the engine).
  static void DestroyObjectNow(T* component) { engine::Destroy(&component->GetGameObject()); }
};

}  // namespace vantry::Commons::Utility::Singleton
