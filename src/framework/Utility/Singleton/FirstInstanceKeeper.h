// For scene-placed components the app keeps one of: the first created claims the instance and
// survives scene loads; a later one (a scene loaded again) destroys its own object at once.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace vantry::Commons::Utility::Singleton {

template <class T>
struct FirstInstanceKeeper {
  // From T's creation callback.
  static void Claim(T& self, engine::Ref<T>& instance) {
    if (T* first = instance.Get(); first != nullptr && first != &self) {
      engine::Destroy(&self.GetGameObject());
      return;
    }
    instance.Reset(&self);
    engine::KeepAcrossLoads(self.GetGameObject());
  }
  // From T's destruction callback.
  static void Release(T& self, engine::Ref<T>& instance) {
    if (instance.Get() == &self) instance.Reset();
  }
};

}  // namespace vantry::Commons::Utility::Singleton
