/*
 * Bounces the rider on contact for as long as no level-end multiplier has been used. OnStart opens
 * the subscription and arms the trampoline, the multiplier event disarms it, and OnDisabled closes
 * the subscription. The rider applies the bounce itself, reading the velocity from the trampoline
 * it is handed.
 */
#include "gameplay/Collectibles/Trampoline.h"

#include "engine/tween/TransformTweens.h"
#include "engine/ui/Format.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "gameplay/Collectibles/RiderContact.h"
#include "gameplay/Collectibles/TrackTrace.h"

namespace vantry::Game::Gameplay {

ENGINE_REGISTER_COMPONENT(Trampoline, "vantry.Game.Gameplay.Trampoline");

void Trampoline::OnStart() {
  GameplayEvents::OnPlayerUsedLevelEndMultiplier.Subscribe<&Trampoline::OnPlayerUsedLevelEndMultiplier>(this);
  subscribed = true;
  isEnabled = true;
}

void Trampoline::OnDisabled() {
  // Covers being disabled before OnStart or twice in a row, when there is no subscription to
  // remove.
  if (!subscribed) return;
  subscribed = false;
  GameplayEvents::OnPlayerUsedLevelEndMultiplier.Unsubscribe<&Trampoline::OnPlayerUsedLevelEndMultiplier>(this);
}

void Trampoline::OnTriggerEnter(engine::Collider& other) {
  if (!isEnabled) return;
  Player::PlayerCharacter* rider = RiderOf(other);
  if (rider == nullptr) return;
  rider->HandleTrampolineBounce(this);
  // Traced after the bounce, so vy is the speed the rider leaves with.
  TraceTrackObject("trampoline", "bounce", *this,
                   "vy " + engine::Format::Float(rider->PlayerVelocity().y));
  PlayBounceAnimation();
}

void Trampoline::PlayBounceAnimation() {
  engine::GameObject* visuals = visualsRoot.Get();
  if (visuals == nullptr) return;
  engine::TransformTweens::PunchScale(visuals->GetTransform(), settings.bounceAnimPunchScale,
                                      settings.bounceAnimDuration, settings.bounceAnimVibrato,
                                      settings.bounceAnimElasticity);
}

// Only OnStart sets the flag again, so the trampoline stays off from here on.
void Trampoline::OnPlayerUsedLevelEndMultiplier(LevelEndMultiplierZone* /*zone*/) { isEnabled = false; }

}  // namespace vantry::Game::Gameplay
