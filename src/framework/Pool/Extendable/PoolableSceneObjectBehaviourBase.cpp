/*
 * Links a pooled scene component to its pool: SetSelfRecycler stores the callback to which
 * SelfRecycle later passes the component.
 */
#include "framework/Pool/Extendable/PoolableSceneObjectBehaviourBase.h"

#include <stdexcept>

#include "engine/core/GameObject.h"

namespace vantry::Commons::Pool::Extendable {

void PoolableSceneObjectBehaviourBase::SetSelfRecycler(SelfRecycleCallback callback, int32_t templateId) {
  selfRecycleCallback = std::move(callback);
  templateInstanceID = templateId;
}

void PoolableSceneObjectBehaviourBase::InitElement() {
  // Stored before InitPoolable, so that hook can already use the id.
  instanceId = GetGameObject().InstanceId();
  InitPoolable();
}

void PoolableSceneObjectBehaviourBase::SelfRecycle() {
  if (!selfRecycleCallback) throw std::runtime_error("This poolable object is not self recycler enabled.");
  selfRecycleCallback(*this);
}

engine::Transform& PoolableSceneObjectBehaviourBase::Xform() {
  // The first call fetches the transform; later calls reuse the pointer.
  if (xform == nullptr) xform = &GetTransform();
  return *xform;
}

}  // namespace vantry::Commons::Pool::Extendable
