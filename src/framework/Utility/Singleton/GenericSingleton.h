// Base of the framework's lazily created plain singletons (the haptic trigger, the conditional
// execution utility): `class X : public GenericSingleton<X>`. X needs a public parameterless
// constructor; it is created on first read of Instance under GenericLock<X>, and its Initialize
// runs once, before any reader sees it.
#pragma once
#include "framework/Utility/Singleton/LazyInstance.h"
#include "framework/Utility/Threading/GenericLock.h"

namespace vantry::Commons::Utility::Singleton {

template <class T>
class GenericSingleton {
 public:
  // Safe from any thread; the first read creates. Initialize must not read Instance.
  static T& Instance() {
    return LazyInstance<T>::Get(Threading::GenericLock<T>::SyncLock, [](T& created) {
      GenericSingleton& base = created;
      if (!base.initialized) {
        base.Initialize();
        base.initialized = true;
      }
    });
  }

  // Drops the instance (the next read creates a fresh one). Tests only.
  static void ResetForTests() { LazyInstance<T>::Reset(); }

  GenericSingleton(const GenericSingleton&) = delete;
  GenericSingleton& operator=(const GenericSingleton&) = delete;
  virtual ~GenericSingleton() = default;

 protected:
  GenericSingleton() = default;
  virtual void Initialize() {}

  bool initialized = false;
};

}  // namespace vantry::Commons::Utility::Singleton
