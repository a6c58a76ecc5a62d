/*
 * Runs a coin from start to pickup. OnStart either takes it out of the level or caches its
 * transform; a rider's touch then reports the amount and hands over to Collect, which plays the
 * particles and deactivates the object.
 */
#include "gameplay/Collectibles/CoinCollectible.h"

#include "engine/core/GameObject.h"
#include "framework/Gameplay/Fx/FxSystem.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Init/GameSystems.h"
#include "gameplay/Collectibles/RiderContact.h"
#include "gameplay/Collectibles/TrackTrace.h"
#include "gameplay/Rails/AbSwitch.h"
#include "gameplay/Systems/ReusableParticleSystem.h"

namespace vantry::Game::Gameplay {

ENGINE_REGISTER_COMPONENT(CoinCollectible, "vantry.Game.Gameplay.CoinCollectible");


void CoinCollectible::OnStart() {
  // Coins without the flag do not consult the switch.
  if (coinCloudsABOnly && !AbSwitch("coinCloudsEnabled", false)) {
    Deactivate();
    return;
  }
  CacheTransform();
}

void CoinCollectible::OnTriggerEnter(engine::Collider& other) {
  // The rider test comes first so that another collider does not use up the single take.
  if (RiderOf(other) == nullptr || !TakeOnce()) return;
  TraceTrackObject("pickup", "coin", *this, "+" + std::to_string(coinCollectionAmount));
  GameplayEvents::TriggerPlayerCollectedCoinCollectible(coinCollectionAmount);
  if (Fx::FxSystem* fx = bus.Get("CoinCollectible", *this)) fx->Invoke(Fx::FxEventTypes::Collect_Coin);
  Collect();
}

void CoinCollectible::Collect() {
  // Without a particle system the coin still leaves the level.
  if (auto& particles = ProjectInitializer::Init::GameSystems::ReusableParticleSystem) {
    particles->PlayCoinCollectionFx(GetTransform().Position());
  }
  Deactivate();
}

}  // namespace vantry::Game::Gameplay
