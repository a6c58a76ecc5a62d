// The lookup both scene-component singletons share: a stored live instance as it is; otherwise,
// under T's lock, the first active T in the loaded scenes or else a new one on a persistent
// object, followed by its one-time Initialize. Main thread only (it may create scene objects).
// The instance is kept as a handle, so a destroyed one (or one gone with an engine reset) is
// simply found empty.
#pragma once
#include <mutex>

#include "engine/core/Ref.h"
#include "framework/Utility/Singleton/SceneSingletonHost.h"
#include "framework/Utility/Threading/GenericLock.h"

namespace vantry::Commons::Utility::Singleton {

template <class T>
class SceneSingletonLookup {
 public:
  SceneSingletonLookup() = delete;

  // `initialize(T&)` tests the type's own initialised flag, runs Initialize and sets the flag.
  template <class Initialize>
  static T* FindOrCreate(engine::Ref<T>& instance, Initialize&& initialize) {
    using Host = SceneSingletonHost<T>;
    if (T* live = instance.Get(); Host::IsAlive(live)) {
      return live;
    }
    std::lock_guard lock(Threading::GenericLock<T>::SyncLock);
    T* found = instance.Get();
    if (!Host::IsAlive(found)) {
      found = Host::FindFirstActive();
      if (found == nullptr) {
        // Stored only after creation: the new component's creation callback sees no instance.
        found = Host::CreateOnPersistentObject();
      }
      instance.Reset(found);
      if (found != nullptr) {
        initialize(*found);
      }
    }
    return found;
  }
};

}  // namespace vantry::Commons::Utility::Singleton
