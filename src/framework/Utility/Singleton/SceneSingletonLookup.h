// The lookup both scene-component singletons share: a stored live instance as it is; otherwise,
// under T's lock, the first active T in the loaded scenes or else a new one on a persistent
// object, followed by its one-time Initialize. Main thread only (it may create scene objects).
#pragma once
#include <mutex>

#include "framework/Utility/Singleton/SceneSingletonHost.h"
#include "framework/Utility/Threading/GenericLock.h"

namespace vantry::Commons::Utility::Singleton {

template <class T>
class SceneSingletonLookup {
 public:
  SceneSingletonLookup() = delete;

  // `initialize(T&)` tests the type's own initialised flag, runs Initialize and sets the flag.
  template <class Initialize>
  static T* FindOrCreate(T*& instance, Initialize&& initialize) {
    using Host = SceneSingletonHost<T>;
    if (instance != nullptr && Host::IsAlive(instance)) {
      return instance;
    }
    std::lock_guard lock(Threading::GenericLock<T>::SyncLock);
    if (instance == nullptr || !Host::IsAlive(instance)) {
      instance = Host::FindFirstActive();
      if (instance == nullptr) {
        // Stored only after creation: the new component's creation callback sees no instance.
        instance = Host::CreateOnPersistentObject();
      }
      if (instance != nullptr) {
        initialize(*instance);
      }
    }
    return instance;
  }
};

}  // namespace vantry::Commons::Utility::Singleton
