// Base of scene components that play a singleton role: `class X : public
// GenericSingletonBehaviour<X>`. Instance finds the first active X in the loaded scenes or makes
// one on a new persistent object; a copy created while another holds the role destroys its own
// object.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/Utility/Singleton/SceneSingletonHost.h"
#include "framework/Utility/Singleton/SceneSingletonLookup.h"

namespace vantry::Commons::Utility::Singleton {

template <class T>
class GenericSingletonBehaviour : public engine::Component {
 public:
  // The component holding the role (main thread only); its Initialize has run.
  static T* Instance() {
    return SceneSingletonLookup<T>::FindOrCreate(instance, [](T& found) {
      GenericSingletonBehaviour& base = found;
      if (!base.initialized) {
        base.Initialize();
        base.initialized = true;
      }
    });
  }

  bool Initialized() const { return initialized; }
  void SetInitialized(bool value) { initialized = value; }

  // Creation callback: a copy made while a live instance holds the role destroys its whole
  // object at once; otherwise InitializeOnCreation runs. It never stores itself as the instance.
  // A subclass that overrides it calls this first and stops when its object is being destroyed.
  void OnCreated() override {
    if (T* holder = instance.Get(); holder != nullptr && holder != this && SceneSingletonHost<T>::IsAlive(holder)) {
      SceneSingletonHost<T>::DestroyObjectNow(static_cast<T*>(this));
      return;
    }
    InitializeOnCreation();
  }

  // Forgets the instance. Tests only (an engine reset makes it empty as well).
  static void ResetForTests() { instance.Reset(); }

 protected:
  GenericSingletonBehaviour() = default;
  virtual void Initialize() {}
  virtual void InitializeOnCreation() {}

 private:
  static inline engine::Ref<T> instance;
  bool initialized = false;
};

}  // namespace vantry::Commons::Utility::Singleton
