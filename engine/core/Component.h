// Base of every scene component. The engine calls the callbacks below; override the ones a
// component needs, as public members (the loop calls only the per-frame callbacks a class
// overrides, so a component without them costs nothing per frame).
//
// Lifecycle, in this order for one component:
//   OnCreated   once, when its object is first active in the hierarchy (at scene load, at
//               AddComponent on an active object, or when an inactive object is first activated).
//               Runs even if the component itself is disabled.
//   OnEnabled   each time it becomes enabled and its object active in the hierarchy, right
//               after OnCreated the first time.
//   OnStart     once, before its first OnPhysicsStep/OnFrame, at the next start flush of the
//               frame (see Loop.h); a component enabled during frame callbacks starts next frame.
//   OnPhysicsStep / OnFrame / OnLateFrame   per fixed step / per frame, while enabled and active.
//   OnDisabled  each time it stops being enabled-and-active, and before OnDestroyed.
//   OnDestroyed once, when the component or its object is destroyed (end of frame).
// Contacts and triggers are dispatched after each physics step, to the components of the object
// that owns the collider's body (see physics). App paused/focus come from the input phase.
// Every callback runs inside a guard: an exception is logged with the component's type and object
// name, and the loop goes on. Handlers may destroy objects, create objects and load scenes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Contact;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& GetGameObject() const { return *owner_; }
  bool HasOwner() const { return owner_ != nullptr; }
  Transform& GetTransform() const;
  const std::string& Name() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, its object active in the hierarchy, and not being destroyed.
  bool IsActiveAndEnabled() const;

  // Routines: C++20 coroutines run by the loop on this component's behalf (see Routine.h). They
  // stop when the object is deactivated or destroyed; disabling the component does not stop them.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnStart() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnContactEnter(const Contact& /*contact*/) {}
  virtual void OnContactStay(const Contact& /*contact*/) {}
  virtual void OnContactExit(const Contact& /*contact*/) {}
  // paused: true when the app goes to the background (and, on desktop, when the window closes).
  virtual void OnAppPaused(bool /*paused*/) {}
  virtual void OnAppFocus(bool /*focused*/) {}
  virtual void OnDestroyed() {}

  // Which per-frame callbacks a class overrides (bits of CallbackMask).
  enum CallbackMask : uint32_t {
    kFrame = 1u << 0,
    kLateFrame = 1u << 1,
    kPhysicsStep = 1u << 2,
    kAppPaused = 1u << 3,
    kAppFocus = 1u << 4,
    kStart = 1u << 5,
    kAll = 0xffffffffu,
  };
  uint32_t CallbackMask() const { return mask_; }
  template <class T>
  static constexpr uint32_t MaskOf() {
    uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnFrame), decltype(&Component::OnFrame)>) m |= kFrame;
    if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), decltype(&Component::OnLateFrame)>) m |= kLateFrame;
    if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), decltype(&Component::OnPhysicsStep)>) m |= kPhysicsStep;
    if constexpr (!std::is_same_v<decltype(&T::OnAppPaused), decltype(&Component::OnAppPaused)>) m |= kAppPaused;
    if constexpr (!std::is_same_v<decltype(&T::OnAppFocus), decltype(&Component::OnAppFocus)>) m |= kAppFocus;
    if constexpr (!std::is_same_v<decltype(&T::OnStart), decltype(&Component::OnStart)>) m |= kStart;
    return m;
  }

 private:
  friend class GameObject;
  friend class Lifecycle;
  friend class SceneFile;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;  // enabled-and-active as last announced (OnEnabled called, OnDisabled not)
  bool destroyPending_ = false;
  uint32_t mask_ = kAll;
  int32_t listSlot_[3] = {-1, -1, -1};  // frame, late frame, physics step lists
  int32_t startSlot_ = -1;
};

// Records the callback mask of a component type created by name (see ENGINE_REGISTER_COMPONENT).
void RegisterComponentMask(const std::type_info& type, uint32_t mask);
uint32_t ComponentMaskFor(const std::type_info& type);

}  // namespace engine

#include "engine/reflect/TypeRegistry.h"

// Registers a component type by its full name, with the callbacks it overrides.
#define ENGINE_REGISTER_COMPONENT(Type, Name)                                                       \
  [[maybe_unused]] static const bool ENGINE_CONCAT(engineRegisteredComponent_, __LINE__) = [] {     \
    ::engine::TypeRegistry::Register<Type>(Name);                                                   \
    ::engine::RegisterComponentMask(typeid(Type), ::engine::Component::MaskOf<Type>());             \
    return true;                                                                                    \
  }()
