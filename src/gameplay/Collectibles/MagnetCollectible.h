// The magnet power-up on the track: on touch it asks for the magnet for magnetDuration seconds.
// A magnet collected in a level stays hidden when that level is replayed.
#pragma once
#include "framework/Gameplay/Fx/FxBusLink.h"
#include "gameplay/Collectibles/PickupBase.h"

namespace vantry::Game::Gameplay {

class MagnetCollectible : public PickupBase {
 public:
  static constexpr const char* LAST_COLLECTED_MAGNET_LEVEL_INDEX = "Last_Collected_Magnet_Level";

  int magnetDuration = 30;

  template <class F>
  static void Describe(F& f) {
    DescribeBase<MagnetCollectible>(f);
    f.Field("magnetDuration", &MagnetCollectible::magnetDuration);
  }

  // Hidden when the stored level index is at or above the current one.
  void OnStart() override;
  // The rider's root collider: the magnet request, "Collect_Magnet_Collectible", then Collect.
  void OnTriggerEnter(engine::Collider& other) override;
  // Deactivates, then stores the current level index under LAST_COLLECTED_MAGNET_LEVEL_INDEX.
  void Collect() override;

 private:
  Fx::FxBusLink bus;
};

}  // namespace vantry::Game::Gameplay
