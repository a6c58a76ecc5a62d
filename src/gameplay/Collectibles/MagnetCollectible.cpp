/*
 * Turns the rider's first touch into one magnet request and stores the current level index, which
 * OnStart reads back to decide whether the pickup shows at all.
 */
#include "gameplay/Collectibles/MagnetCollectible.h"

#include "engine/core/GameObject.h"
#include "engine/platform/KeyValueStore.h"
#include "framework/Gameplay/Fx/FxSystem.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Init/GameSystems.h"
#include "gameplay/Collectibles/RiderContact.h"
#include "gameplay/Collectibles/TrackTrace.h"

namespace vantry::Game::Gameplay {

ENGINE_REGISTER_COMPONENT(MagnetCollectible, "vantry.Game.Gameplay.MagnetCollectible");

namespace {

int CurrentLevelIndex() {
  const auto& levels = ProjectInitializer::Init::GameSystems::LevelSystem;
  // Without a level system the index falls back to 0.
  return levels ? levels->LevelIndex() : 0;
}

}  // namespace

void MagnetCollectible::OnStart() {
  const int lastCollected = engine::KeyValueStore::GetInt(LAST_COLLECTED_MAGNET_LEVEL_INDEX, -1);
  // With nothing stored, -1 is below every index from 0 up, so the pickup stays. A stored 4 hides
  // it in levels 0 to 4 and shows it in 5.
  if (lastCollected >= CurrentLevelIndex()) {
    Deactivate();
    return;
  }
  CacheTransform();
}

void MagnetCollectible::OnTriggerEnter(engine::Collider& other) {
  // RiderOf is tested first so that a foreign collider cannot use up TakeOnce.
  if (RiderOf(other) == nullptr || !TakeOnce()) return;
  TraceTrackObject("pickup", "magnet", *this, std::to_string(magnetDuration) + " s");
  GameplayEvents::TriggerMagnetActivationRequest(magnetDuration, false);
  if (Fx::FxSystem* fx = bus.Get("MagnetCollectible", *this)) fx->Invoke(Fx::FxEventTypes::Collect_Magnet_Collectible);
  Collect();
}

void MagnetCollectible::Collect() {
  Deactivate();
  engine::KeyValueStore::SetInt(LAST_COLLECTED_MAGNET_LEVEL_INDEX, CurrentLevelIndex());
}

}  // namespace vantry::Game::Gameplay
