// The plain pooled scene component: deactivates its object when it goes idle. Waking does not
// reactivate it; the pool's owner activates what Next hands out.
#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "framework/Pool/Extendable/PoolableSceneObjectBehaviourBase.h"

namespace vantry::Commons::Pool::Extendable {

class SimplePoolableSceneObject : public PoolableSceneObjectBehaviourBase {
 public:
  int32_t InstanceID() const { return instanceID; }

  // instanceID XOR (the base hash * 397).
  int32_t GetHashCode() const override;
  // False for none or a destroyed one, true for this one, else whether the instanceIDs match.
  bool Equals(const engine::Ref<SimplePoolableSceneObject>& other) const;

 protected:
  void InitPoolable() override;
  void WakePoolable() override {}
  void SleepPoolable() override;
  void ResetPoolable() override {}

 private:
  int32_t instanceID = 0;
};

}  // namespace vantry::Commons::Pool::Extendable
