/*
 * Ties pooling to the object's active state and caches its transform at initialisation.
 */
#include "framework/Pool/Lightweight/PoolableBehaviour.h"

#include "engine/core/GameObject.h"

namespace vantry::Commons::Pool::Lightweight {

ENGINE_REGISTER_COMPONENT(PoolableBehaviour, "vantry.Commons.Pool.Lightweight.PoolableBehaviour");

void PoolableBehaviour::Initialize() { tm = &GetTransform(); }
void PoolableBehaviour::PrepareForPool() { GetGameObject().SetActive(false); }
void PoolableBehaviour::PrepareForUse() { GetGameObject().SetActive(true); }

// The fallback lets the pass-throughs work on a component placed in a scene, which the pool has
// not initialised.
engine::Transform& PoolableBehaviour::Transform() const { return tm != nullptr ? *tm : GetTransform(); }

}  // namespace vantry::Commons::Pool::Lightweight
