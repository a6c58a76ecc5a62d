// What the three track pickups share: the cached transform, the trigger that the magnet turns
// off while it pulls, the game time the magnet took it, and the once-only collection guard (a
// pickup touched twice in one physics step, or by the magnet and the trigger together, acts once).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "gameplay/Collectibles/IMagnetisableCollectible.h"

namespace vantry::Game::Gameplay {

class PickupBase : public engine::Component, public IMagnetisableCollectible {
 public:
  engine::Ref<engine::Collider> triggerCollider;

  engine::Transform* Transform() override { return myTransform; }
  float MagnetPickUpTime() const override { return magnetPickUpTime; }
  void OnCollectiblePickedUpByMagnet() override;
  void OnCollectibleReachedMagnet() override;
  void OnCollectibleNoLongerPulledByMagnet() override;

  // Deactivated once collected (or hidden at start).
  bool IsCollected() const { return collected; }

 protected:
  template <class T, class F>
  static void DescribeBase(F& f) {
    f.Field("triggerCollider", &T::triggerCollider);
  }
  void CacheTransform() { myTransform = &GetTransform(); }
  // True the first time only; later calls in the same level return false.
  bool TakeOnce();
  // Deactivates the pickup's object.
  void Deactivate();

  engine::Transform* myTransform = nullptr;
  float magnetPickUpTime = 0.0f;

 private:
  void SetTriggerEnabled(bool enabled);
  bool collected = false;
};

}  // namespace vantry::Game::Gameplay
