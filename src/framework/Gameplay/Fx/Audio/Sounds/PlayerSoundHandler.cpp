/*
 * Plays the rider's sounds from game events and reshapes the running loops on each physics step.
 * Event handlers start and stop loops through the optional ids, and OnPhysicsStep reads the same
 * ids to update only the loops that are held. The coin and flip handlers each keep a counter and a
 * last time, which tell a streak from a fresh start. Initialize sets up the events, the air loop
 * and the engine subscription; Kill, also run by the destructor, ends that subscription.
 */
#include "framework/Gameplay/Fx/Audio/Sounds/PlayerSoundHandler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/reflect/TypeRegistry.h"
#include "framework/Audio/AudioSystem.h"

namespace vantry::Game::Gameplay::Fx::Audio::Sounds {

using Args = FxArguments;

// With bounds 10 and 2 a value of 4 gives lo 2, hi 10 and (4 - 2) / 8 = 0.25, while 12 is clamped
// to 10 and gives 1.
float FloatRange::Normalise(float value) const {
  const float lo = std::min(min, max);
  const float hi = std::max(min, max);
  // The negated test also sends NaN bounds this way, so the division below only runs with hi above
  // lo.
  if (!(hi > lo)) return value >= hi ? 1.0f : 0.0f;
  return (std::clamp(value, lo, hi) - lo) / (hi - lo);
}

PlayerSoundHandler::~PlayerSoundHandler() { Kill(); }

void PlayerSoundHandler::Initialize(Commons::Audio::AudioSystem& audioSystem) {
  SoundHandlerBase::Initialize(audioSystem);
  Listen(FxEventTypes::LevelDestroying, [this](auto*) { OnLevelDestroying(); });
  Listen(FxEventTypes::Rail_Jump_Done, [this](const Args::FxEventArgs* a) { OnRailJumpDone(a); });
  Listen(FxEventTypes::Rail_Status_Updated, [this](const Args::FxEventArgs* a) { OnRailStatusUpdated(a); });
  Listen(FxEventTypes::Collect_Coin, [this](auto*) { OnCoinCollected(); });
  Listen(FxEventTypes::Stick_Length_Change, [this](const Args::FxEventArgs* a) { OnStickLengthChange(a); });
  // A record of another type leaves the tracked body as it was.
  Listen(FxEventTypes::Fx_Player_Setup, [this](const Args::FxEventArgs* a) {
    if (const auto* setup = dynamic_cast<const Args::FxRigidbodyEventArgs*>(a)) rbToKeepTrack.Reset(setup->rb);
  });
  Listen(FxEventTypes::Fx_Flip_Counter, [this](auto*) { OnFlip(); });
  Listen(FxEventTypes::Perfect_Flame_Status_Update,
         [this](const Args::FxEventArgs* a) { OnPerfectFlameStatusUpdate(a); });
  for (FxEventTypes type :
       {FxEventTypes::Stick_Part_Collected, FxEventTypes::Bounced_From_Trampoline, FxEventTypes::LevelEndStart,
        FxEventTypes::Fx_Saw_Cut, FxEventTypes::Fx_FeverBoost, FxEventTypes::Collect_Magnet_Collectible,
        FxEventTypes::Collect_ChestRoomKey, FxEventTypes::Magnet_Activation}) {
    ListenOneShot(type);
  }
  // The air loop starts silent and runs for the rest of the process.
  airflowLoopId = StartLoop("Initialize", "Fx_Air_Loop");
  system->UpdateLoop(*airflowLoopId, 0.0f);
  flipCounter = coinCounter = 0;
  audioSystem.OnPhysicsStepEvent.Subscribe<&PlayerSoundHandler::OnPhysicsStep>(this);
  subscribedEngine = &audioSystem;
  // Counting from here keeps a coin silent if it comes sooner after Initialize than
  // coinConsecutiveCollectionTimeLimit.
  lastCoinTime = Now();
}

void PlayerSoundHandler::Kill() {
  if (subscribedEngine == nullptr) return;
  // The stored pointer is only compared until it proves to be the current engine, because an
  // engine that has since gone must not be dereferenced. Clearing it afterwards makes a second
  // Kill, such as the destructor's, do nothing.
  if (Commons::Audio::AudioSystem::Instance() == subscribedEngine) {
    subscribedEngine->OnPhysicsStepEvent.Unsubscribe<&PlayerSoundHandler::OnPhysicsStep>(this);
  }
  subscribedEngine = nullptr;
}

void PlayerSoundHandler::OnRailJumpDone(const Args::FxEventArgs* args) {
  const auto* jump = dynamic_cast<const Args::FxJumpEventArgs*>(args);
  if (jump == nullptr) return;
  switch (jump->type) {
    case Player::JumpType::Normal: return PlaySound(FxEventTypes::Rail_Jump_Done, "Fx_Normal_Jump");
    case Player::JumpType::Good: return PlaySound(FxEventTypes::Rail_Jump_Done, "Fx_Good_Jump");
    case Player::JumpType::Perfect: return PlaySound(FxEventTypes::Rail_Jump_Done, "Fx_Perfect_Jump");
  }
  // Each named jump type returns above, so only a number outside the enum gets here.
  throw std::out_of_range("PlayerSoundHandler: jump type " + std::to_string(static_cast<int>(jump->type)));
}

// Grind and flight take turns: landing on a rail swaps the flight loop for the grind loop, and
// leaving it swaps them back.
void PlayerSoundHandler::OnRailStatusUpdated(const Args::FxEventArgs* args) {
  const auto* status = dynamic_cast<const Args::FxActivationArgs*>(args);
  if (status == nullptr) return;
  if (status->isActive) {
    // A repeated "active" must not play the hit again or overwrite the id of the running grind
    // loop, which could then no longer be stopped.
    if (railGrindLoopId) return;
    PlaySound(FxEventTypes::Rail_Status_Updated, "Fx_Ramp_Hit");
    railGrindLoopId = StartLoop(FxEventTypes::Rail_Status_Updated, "Stick_Grind_Loop");
    StopLoop(flightLoopId);
    return;
  }
  // Without a grind to end, an "inactive" starts no flight loop.
  if (!railGrindLoopId) return;
  StopLoop(railGrindLoopId);
  flightLoopId = StartLoop(FxEventTypes::Rail_Status_Updated, "Fx_Flight_Loop");
}

void PlayerSoundHandler::OnPerfectFlameStatusUpdate(const Args::FxEventArgs* args) {
  const auto* status = dynamic_cast<const Args::FxActivationArgs*>(args);
  if (status == nullptr) return;
  if (status->isActive) {
    // The held id keeps a repeated "active" from starting a second fire loop.
    if (!perfectFlamesLoopId) perfectFlamesLoopId = StartLoop(FxEventTypes::Perfect_Flame_Status_Update, "Fx_Fire_Loop");
    return;
  }
  StopLoop(perfectFlamesLoopId);
}

void PlayerSoundHandler::OnCoinCollected() {
  const double now = Now();
  // A coin dropped here leaves lastCoinTime alone, so the gap is measured from the last coin that
  // sounded. With a limit of 0.1 s, coins at 0, 0.06 and 0.12 s sound at 0 and 0.12.
  if (now - lastCoinTime < coinConsecutiveCollectionTimeLimit) return;
  if (now - lastCoinTime > coinResetDelay) coinCounter = 0;
  PlaySound(FxEventTypes::Collect_Coin, "Fx_Ramp_Hit", 0.0f, 0.35f);
  PlaySound(FxEventTypes::Collect_Coin, "Fx_Coin_Collect", 0.2f, 0.3f, 2.5f, coinCounter);
  PlaySound(FxEventTypes::Collect_Coin, "UI_Coin_Up", 0.1f, 1.5f, 2.0f);
  // The counter stops at the limit instead of wrapping: with a count of 3, a streak passes 0, 1,
  // 2, 3, 3.
  coinCounter = std::min(coinCounter + 1, coinAlternateSoundCount);
  lastCoinTime = now;
}

float PlayerSoundHandler::FlipPitch(int k) const {
  const float floor = 0.75f;
  const float pitch = flipPitchIncrease * static_cast<float>(k) + floor;
  // The floor is applied last, so it wins over a lower ceiling. With a step of 0.1 and a ceiling
  // of 1.0, k = 2 gives 0.95 and k = 3 gives 1.05, cut to 1.0.
  return std::max(floor, std::min(pitch, flipMaxPitch));
}

void PlayerSoundHandler::OnFlip() {
  const double now = Now();
  PlaySound(FxEventTypes::Fx_Flip_Counter, "Fx_Flip_Counter");
  // The reset comes before the pitch is taken, so a flip after a long pause already sounds at
  // 0.75; a gap of exactly the delay still continues the streak.
  if (now - lastFlipTime > flipTimerResetDelay) flipCounter = 0;
  PlaySound(FxEventTypes::Fx_Flip_Counter, "Fx_Loop_Aid", 0.1f, 1.0f, FlipPitch(flipCounter));
  lastFlipTime = now;
  ++flipCounter;
}

void PlayerSoundHandler::OnStickLengthChange(const Args::FxEventArgs* args) {
  const auto* change = dynamic_cast<const Args::FxFloatEventArgs*>(args);
  if (change == nullptr) return;
  // Zero counts as growth and plays the extender.
  if (change->value < 0.0f) {
    PlaySound(FxEventTypes::Stick_Length_Change, "Fx_Shrinker");
  } else {
    PlaySound(FxEventTypes::Stick_Length_Change, "Fx_Extender", 0.0f, 0.15f);
  }
  PlaySound(FxEventTypes::Stick_Length_Change, "Fx_Ramp_Hit", 0.0f, 0.25f);
  PlaySound(FxEventTypes::Stick_Length_Change, "UI_Coin_Up", 0.1f, 1.0f, 1.5f);
}

// The air loop is left out on purpose of its lifetime: only Initialize starts it, so stopping it
// here would leave later levels without it.
void PlayerSoundHandler::OnLevelDestroying() {
  StopLoop(perfectFlamesLoopId);
  StopLoop(railGrindLoopId);
  StopLoop(flightLoopId);
}

void PlayerSoundHandler::OnPhysicsStep() {
  const engine::Rigidbody* rb = rbToKeepTrack.Get();
  if (rb == nullptr || system == nullptr) return;
  const float s = airSpeedRange.Normalise(glm::length(rb->Velocity()));
  const float h = heightRange.Normalise(rb->Position().y);
  // At s = 0.4 the grind loop gets 0.5 + 0.3 = 0.8 and the flame loop 0.75 + 0.2 = 0.95; nullopt
  // stands in the level's place, as only the air and flight loops take their level from speed.
  if (railGrindLoopId) system->UpdateLoop(*railGrindLoopId, std::nullopt, 0.5f + 0.75f * s);
  if (perfectFlamesLoopId) system->UpdateLoop(*perfectFlamesLoopId, std::nullopt, 0.75f + 0.5f * s);
  if (airflowLoopId) system->UpdateLoop(*airflowLoopId, s);
  if (flightLoopId) system->UpdateLoop(*flightLoopId, s, 0.5f + heightSoundMulti * h);
}

std::vector<std::string> PlayerSoundHandler::SoundNames() const {
  std::vector<std::string> names = SoundHandlerBase::SoundNames();
  names.insert(names.end(), {"Fx_Normal_Jump", "Fx_Good_Jump", "Fx_Perfect_Jump", "Fx_Ramp_Hit", "Stick_Grind_Loop",
                             "Fx_Flight_Loop", "Fx_Fire_Loop", "Fx_Air_Loop", "Fx_Coin_Collect", "Fx_Flip_Counter",
                             "Fx_Loop_Aid", "Fx_Shrinker", "Fx_Extender", "UI_Coin_Up"});
  return names;
}

ENGINE_REGISTER_TYPE(PlayerSoundHandler, "vantry.Game.Gameplay.Fx.Audio.Sounds.PlayerSoundHandler");

}  // namespace vantry::Game::Gameplay::Fx::Audio::Sounds
