// A stick piece on the track: the rider adds LengthToAdd to its stick on touch. Takes the yellow
// stick material when "grayRailsEnabled" is on; waits for the A/B configuration to start.
#pragma once
#include "engine/render/scene/MeshRenderer.h"
#include "framework/Events/EventSubscription.h"
#include "gameplay/Collectibles/PickupBase.h"

namespace vantry::Game::Gameplay {

class StickCollectible : public PickupBase {
 public:
  engine::Ref<engine::MeshRenderer> meshRenderer;
  float lengthToAdd = 1.0f;

  template <class F>
  static void Describe(F& f) {
    DescribeBase<StickCollectible>(f);
    f.Field("meshRenderer", &StickCollectible::meshRenderer);
    f.Field("lengthToAdd", &StickCollectible::lengthToAdd);
  }

  float LengthToAdd() const { return lengthToAdd; }

  void OnStart() override;
  void OnDestroyed() override;
  // The rider's root collider: PlayerCharacter::OnTriggeredStickCollectible(this) (once).
  void OnTriggerEnter(engine::Collider& other) override;
  // Deactivates the piece's object.
  void Collect() override;

 private:
  void Initialize();
  void OnABTestConfigInitialized();
  bool waitingForConfig = false;
};

}  // namespace vantry::Game::Gameplay
