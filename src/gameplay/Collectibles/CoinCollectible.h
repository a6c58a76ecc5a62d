// A coin on the track: on the rider's touch it reports its amount, plays the coin effect and
// leaves the level. Coins of coin clouds exist only when "coinCloudsEnabled" is on.
#pragma once
#include "framework/Gameplay/Fx/FxBusLink.h"
#include "gameplay/Collectibles/PickupBase.h"

namespace vantry::Game::Gameplay {

class CoinCollectible : public PickupBase {
 public:
  int coinCollectionAmount = 1;
  bool coinCloudsABOnly = false;

  template <class F>
  static void Describe(F& f) {
    DescribeBase<CoinCollectible>(f);
    f.Field("coinCollectionAmount", &CoinCollectible::coinCollectionAmount);
    f.Field("coinCloudsABOnly", &CoinCollectible::coinCloudsABOnly);
  }

  void OnStart() override;
  // The rider's root collider: the coin event, "Collect_Coin", then Collect (once).
  void OnTriggerEnter(engine::Collider& other) override;
  // The reusable coin effect at the coin, then the coin's object is deactivated.
  void Collect() override;

 private:
  Fx::FxBusLink bus;
};

}  // namespace vantry::Game::Gameplay
