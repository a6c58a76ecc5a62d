/*
 * Prepares the piece at start, or later if the A/B configuration is not ready yet, and passes the
 * first rider contact on to the rider. Contact only marks the piece as taken; it is hidden when
 * Collect is called.
 */
#include "gameplay/Collectibles/StickCollectible.h"

#include "engine/core/GameObject.h"
#include "framework/ABTest/ABTestConfig.h"
#include "gameplay/Collectibles/RiderContact.h"
#include "gameplay/Collectibles/TrackTrace.h"
#include "gameplay/Rails/AbSwitch.h"
#include "gameplay/Rails/PlayerStickAndRailMaterialProvider.h"
#include "engine/ui/Format.h"

namespace vantry::Game::Gameplay {

ENGINE_REGISTER_COMPONENT(StickCollectible, "vantry.Game.Gameplay.StickCollectible");

using ABTest::ABTestConfig;

void StickCollectible::OnStart() {
  if (ABTestConfig::IsInitialized()) {
    Initialize();
    return;
  }
  waitingForConfig = true;
  ABTestConfig::OnInitialized.Subscribe<&StickCollectible::OnABTestConfigInitialized>(this);
}

void StickCollectible::OnDestroyed() {
  // The flag is true only between subscribing and the event, so a piece set up directly has
  // nothing to remove.
  if (waitingForConfig) ABTestConfig::OnInitialized.Unsubscribe<&StickCollectible::OnABTestConfigInitialized>(this);
  waitingForConfig = false;
}

void StickCollectible::OnABTestConfigInitialized() {
  ABTestConfig::OnInitialized.Unsubscribe<&StickCollectible::OnABTestConfigInitialized>(this);
  waitingForConfig = false;
  Initialize();
}

void StickCollectible::Initialize() {
  // Transform() returns nullptr until this runs, so it stands ahead of the early returns that
  // concern only the material.
  CacheTransform();
  if (!AbSwitch("grayRailsEnabled", false)) return;
  const auto* provider = PlayerStickAndRailMaterialProvider::Active();
  if (provider == nullptr || meshRenderer.Get() == nullptr) return;
  meshRenderer->SetSharedMaterial(provider->YellowStickMat());
}

void StickCollectible::OnTriggerEnter(engine::Collider& other) {
  Player::PlayerCharacter* rider = RiderOf(other);
  // The rider test comes first; otherwise scenery touching the piece would mark it as taken.
  if (rider == nullptr || !TakeOnce()) return;
  TraceTrackObject("pickup", "stick", *this, "+" + engine::Format::Float(lengthToAdd));
  rider->OnTriggeredStickCollectible(this);
}

void StickCollectible::Collect() { Deactivate(); }

}  // namespace vantry::Game::Gameplay
