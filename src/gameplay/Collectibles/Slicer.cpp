/*
 * Sets up a two-bladed obstacle once the A/B configuration is ready, then reports each rider
 * contact to the rider, which can answer by calling BreakSlicer. One gapDistance drives the blade
 * positions, the trigger width and the traced outcome. Breaking frees both pieces and starts a
 * timer whose id is kept, so that disabling, destroying or breaking again can cancel it.
 */
#include "gameplay/Collectibles/Slicer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/ui/Format.h"
#include "framework/ABTest/ABTestConfig.h"
#include "framework/Utility/Timer/TimerUtility.h"
#include "gameplay/Collectibles/RiderContact.h"
#include "gameplay/Collectibles/TrackTrace.h"
#include "gameplay/Rails/AbSwitch.h"

namespace vantry::Game::Gameplay {

ENGINE_REGISTER_COMPONENT(Slicer, "vantry.Game.Gameplay.Slicer");

using ABTest::ABTestConfig;
using Commons::Utility::Timer::CountdownScope;
using Commons::Utility::Timer::TimerUtility;

namespace {

glm::vec3 NormalisedOrZero(const glm::vec3& v) {
  const float length = glm::length(v);
  // Anything shorter than 1e-5 becomes zero instead of being divided by almost nothing; a piece
  // with that direction then gets spin but no push.
  return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

}  // namespace

void Slicer::OnStart() {
  if (ABTestConfig::IsInitialized()) {
    Initialize();
    return;
  }
  // Remembers that a subscription is open, so OnDestroyed removes it if the configuration never
  // arrived.
  waitingForConfig = true;
  ABTestConfig::OnInitialized.Subscribe<&Slicer::OnABTestConfigInitialized>(this);
}

void Slicer::OnABTestConfigInitialized() {
  ABTestConfig::OnInitialized.Unsubscribe<&Slicer::OnABTestConfigInitialized>(this);
  waitingForConfig = false;
  Initialize();
}

void Slicer::Initialize() {
  if (!AbSwitch("slicersEnabled", true)) {
    GetGameObject().SetActive(false);
    return;
  }
  // The pieces sit half a gap either side of the centre and the box spans the whole gap: a gap of
  // 3 gives x = -1.5 and 1.5 and a box 3 wide. Local y and z are reset to 0.
  if (engine::GameObject* left = leftPiece.Get()) left->GetTransform().SetLocalPosition({-gapDistance / 2.0f, 0, 0});
  if (engine::GameObject* right = rightPiece.Get()) right->GetTransform().SetLocalPosition({gapDistance / 2.0f, 0, 0});
  if (engine::BoxCollider* box = boxCollider.Get()) {
    glm::vec3 size = box->Size();
    size.x = gapDistance;
    box->SetSize(size);
  }
  // Unit length leaves the strength of the push to breakForce and the amplifier alone. The default
  // (-0.2, 0.2, 1) has length 1.04 and becomes about (-0.19, 0.19, 0.96).
  leftPieceBreakDirection = NormalisedOrZero(leftPieceBreakDirection);
  rightPieceBreakDirection = NormalisedOrZero(rightPieceBreakDirection);
}

void Slicer::OnDisabled() { CancelDisappearanceTimer(); }

void Slicer::OnDestroyed() {
  CancelDisappearanceTimer();
  if (waitingForConfig) ABTestConfig::OnInitialized.Unsubscribe<&Slicer::OnABTestConfigInitialized>(this);
  waitingForConfig = false;
}

void Slicer::CancelDisappearanceTimer() {
  if (slicerBreakDisappearanceTimer.empty()) return;
  // The field is emptied before the cancel call, so a completion arriving with this id no longer
  // matches.
  const std::string id = std::exchange(slicerBreakDisappearanceTimer, std::string());
  if (TimerUtility* timers = TimerUtility::Instance()) timers->CancelTimer(id);
}

void Slicer::OnTriggerEnter(engine::Collider& other) {
  Player::PlayerCharacter* rider = RiderOf(other);
  if (rider == nullptr) return;
  // Read before the rider reacts, because the contact can shorten the stick and the trace needs
  // the length it arrived with.
  const float stickLength = rider->StickLength();
  rider->OnContactedSlicer(this);
  const char* effect = stickLength < gapDistance ? "passed" : (broken ? "broken" : "cut");
  TraceTrackObject("slicer", effect, *this,
                   "gap " + engine::Format::Float(gapDistance) + " stick " + engine::Format::Float(stickLength));
}

float Slicer::BreakForceAmplifier(const glm::vec3& playerVelocity) const {
  // With the defaults a speed of 40 gives 0.8; speeds under 25 are held at 0.5 and speeds over 65
  // at 1.3. The minimum must not exceed the maximum, or std::clamp is undefined.
  return std::clamp(glm::length(playerVelocity) * forceAmplifierEffector, minBreakForceAmplifier,
                    maxBreakForceAmplifier);
}

void Slicer::BreakSlicer(const glm::vec3& playerVelocity) {
  broken = true;
  if (engine::BoxCollider* box = boxCollider.Get()) box->SetEnabled(false);
  StopRotator();
  const float amplifier = BreakForceAmplifier(playerVelocity);
  BreakPiece(leftPieceRb.Get(), leftPieceBreakDirection, amplifier);
  BreakPiece(rightPieceRb.Get(), rightPieceBreakDirection, amplifier);
  // A further break restarts the delay instead of leaving two timers running.
  CancelDisappearanceTimer();
  // The callback goes through a Ref and checks it, since the slicer may be gone when the timer
  // fires.
  slicerBreakDisappearanceTimer = TimerUtility::RequiredInstance().RegisterTimer(
      kDisappearanceDelay, CountdownScope::Game,
      [self = engine::Ref<Slicer>(this)](const std::string& id) {
        if (Slicer* alive = self.Get()) alive->OnDisappearanceTimerCompleted(id);
      });
}

void Slicer::BreakPiece(engine::Rigidbody* body, const glm::vec3& direction, float amplifier) {
  if (body == nullptr) return;
  // A kinematic body ignores forces, so this has to come before AddForce.
  body->SetKinematic(false);
  body->SetUseGravity(true);
  // Multiplying by the mass cancels it out in the acceleration, so light and heavy pieces fly off
  // alike.
  body->AddForce(direction * body->Mass() * breakForce * amplifier);
  body->SetAngularVelocity(engine::Random::InsideUnitSphere() * breakAngularVelocity);
}

void Slicer::StopRotator() {
  if (Utility::ObjectRotator* rotator = objectRotator.Get()) rotator->ToggleRotationState(false);
}

void Slicer::OnDisappearanceTimerCompleted(const std::string& id) {
  // An id from a cancelled or replaced timer differs from the stored one and must not hide the
  // slicer.
  if (id.empty() || id != slicerBreakDisappearanceTimer) return;
  slicerBreakDisappearanceTimer.clear();
  GetGameObject().SetActive(false);
}

}  // namespace vantry::Game::Gameplay
