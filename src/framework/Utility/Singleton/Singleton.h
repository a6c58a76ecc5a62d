// A lazy singleton holder for a type derived from SingletonBase: Singleton<X>::Instance()
// creates X on first read under GenericLock<X> and calls its Initialize once.
#pragma once
#include <type_traits>

#include "framework/Utility/Singleton/LazyInstance.h"
#include "framework/Utility/Singleton/SingletonBase.h"
#include "framework/Utility/Threading/GenericLock.h"

namespace vantry::Commons::Utility::Singleton {

template <class T>
class Singleton {
  static_assert(std::is_base_of_v<SingletonBase, T>, "Singleton<T> needs T derived from SingletonBase");

 public:
  Singleton() = delete;

  // Safe from any thread; the first read creates. Initialize must not read Instance.
  static T& Instance() {
    return LazyInstance<T>::Get(Threading::GenericLock<T>::SyncLock,
                                [](T& created) { static_cast<SingletonBase&>(created).Initialize(); });
  }

  // Drops the instance (the next read creates a fresh one). Tests only.
  static void ResetForTests() { LazyInstance<T>::Reset(); }
};

}  // namespace vantry::Commons::Utility::Singleton
