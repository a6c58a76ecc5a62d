// A holder of the scene component of type T (derived from SingletonBehaviourBase) that plays a
// singleton role: Instance finds the first active T in the loaded scenes, or makes one on a new
// object that survives scene loads, and initialises it once. Main thread only.
#pragma once
#include <type_traits>

#include "engine/core/Ref.h"
#include "framework/Utility/Singleton/SceneSingletonLookup.h"
#include "framework/Utility/Singleton/SingletonBehaviourBase.h"

namespace vantry::Commons::Utility::Singleton {

template <class T>
class SingletonBehaviour {
  static_assert(std::is_base_of_v<SingletonBehaviourBase, T>, "SingletonBehaviour<T> needs a SingletonBehaviourBase");

 public:
  SingletonBehaviour() = delete;

  static T* Instance() {
    return SceneSingletonLookup<T>::FindOrCreate(instance, [](T& found) {
      SingletonBehaviourBase& base = found;
      if (!base.initialized) {
        base.Initialize();
        base.initialized = true;
      }
    });
  }

  // Forgets the instance. Tests only (an engine reset makes it empty as well).
  static void ResetForTests() { instance.Reset(); }

 private:
  static inline engine::Ref<T> instance;
};

}  // namespace vantry::Commons::Utility::Singleton
