/*
 * A pooled scene component identified by its object's instance id, which is captured once at
 * initialisation and then feeds both equality and the hash.
 */
#include "framework/Pool/Extendable/SimplePoolableSceneObject.h"

#include "engine/core/GameObject.h"

namespace vantry::Commons::Pool::Extendable {

ENGINE_REGISTER_COMPONENT(SimplePoolableSceneObject, "vantry.Commons.Pool.Extendable.SimplePoolableSceneObject");

int32_t SimplePoolableSceneObject::GetHashCode() const {
  // The product is taken in unsigned arithmetic, where overflow wraps instead of being undefined.
  const uint32_t base = static_cast<uint32_t>(PoolableSceneObjectBehaviourBase::GetHashCode());
  return instanceID ^ static_cast<int32_t>(base * 397u);
}

bool SimplePoolableSceneObject::Equals(const engine::Ref<SimplePoolableSceneObject>& other) const {
  const SimplePoolableSceneObject* alive = other.Get();
  if (alive == nullptr) return false;
  if (alive == this) return true;
  return alive->instanceID == instanceID;
}

// Until this runs the id is 0, so Equals would match two components that are both uninitialised.
void SimplePoolableSceneObject::InitPoolable() { instanceID = GetGameObject().InstanceId(); }

void SimplePoolableSceneObject::SleepPoolable() { GetGameObject().SetActive(false); }

}  // namespace vantry::Commons::Pool::Extendable
