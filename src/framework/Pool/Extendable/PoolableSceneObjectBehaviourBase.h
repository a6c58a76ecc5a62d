// Base of scene components pooled by a SceneObjectPool: turns the pool's element calls into the
// Init/Wake/Sleep/ResetPoolable hooks, and can hand itself back to its pool (SelfRecycle).
#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "framework/Pool/Extendable/IPoolable.h"

namespace vantry::Commons::Pool::Extendable {

class PoolableSceneObjectBehaviourBase : public engine::Component, public IPoolable {
 public:
  using SelfRecycleCallback = std::function<void(PoolableSceneObjectBehaviourBase&)>;

  void SetSelfRecycler(SelfRecycleCallback callback, int32_t templateInstanceID);

  // InitElement stores its object's instance id, then calls InitPoolable.
  void InitElement() override;
  void SleepElement() override { SleepPoolable(); }
  void WakeElement() override { WakePoolable(); }
  void ResetElement() override { ResetPoolable(); }
  // Passes the element to its pool's callback; throws std::runtime_error without one.
  virtual void SelfRecycle();

  // The object's instance id as stored at InitElement; still answers once the object is gone
  // (the pool's books must not fail on a dead element). 0 before InitElement.
  virtual int32_t GetHashCode() const { return instanceId; }
  bool Equals(const PoolableSceneObjectBehaviourBase& other) const { return GetHashCode() == other.GetHashCode(); }

  engine::Transform& Xform();
  engine::GameObject& USceneObject() const { return GetGameObject(); }
  int32_t TemplateInstanceId() const { return templateInstanceID; }
  int32_t InstanceId() const { return instanceId; }

 protected:
  virtual void InitPoolable() = 0;
  virtual void WakePoolable() = 0;
  virtual void SleepPoolable() = 0;
  virtual void ResetPoolable() = 0;

 private:
  engine::Transform* xform = nullptr;
  SelfRecycleCallback selfRecycleCallback;
  int32_t templateInstanceID = 0;
  int32_t instanceId = 0;
};

}  // namespace vantry::Commons::Pool::Extendable
