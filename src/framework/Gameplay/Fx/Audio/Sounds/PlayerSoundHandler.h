// Sounds of the rider: pickups, jumps, flips, stick changes, and four loops (grind, flight, flames,
// air) whose level and pitch follow the rider's speed and height every physics step.
#pragma once
#include <optional>

#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "framework/Gameplay/Fx/SoundHandlerBase.h"

namespace vantry::Game::Gameplay::Fx::Audio::Sounds {

// An editor-set (min, max) pair.
struct FloatRange {
  float min = 0.0f;
  float max = 1.0f;

  template <class F>
  static void Describe(F& f) {
    f.Field("min", &FloatRange::min);
    f.Field("max", &FloatRange::max);
  }

  // value's place in the range, 0..1. The bounds are taken in either order (a maximum below the
  // minimum is read as the same range); a range of zero width is a step at its bound (0 below, 1
  // at and above), so content with equal bounds never divides by zero.
  float Normalise(float value) const;
};

class PlayerSoundHandler : public SoundHandlerBase {
 public:
  FloatRange airSpeedRange;
  FloatRange heightRange;
  float heightSoundMulti = 0.0f;
  float flipTimerResetDelay = 0.0f;
  float flipPitchIncrease = 0.0f;
  float flipMaxPitch = 0.0f;
  float coinResetDelay = 0.0f;
  float coinConsecutiveCollectionTimeLimit = 0.0f;
  int coinAlternateSoundCount = 0;

  template <class F>
  static void Describe(F& f) {
    SoundHandlerBase::Describe(f);
    f.Field("airSpeedRange", &PlayerSoundHandler::airSpeedRange);
    f.Field("heightRange", &PlayerSoundHandler::heightRange);
    f.Field("heightSoundMulti", &PlayerSoundHandler::heightSoundMulti);
    f.Field("flipTimerResetDelay", &PlayerSoundHandler::flipTimerResetDelay);
    f.Field("flipPitchIncrease", &PlayerSoundHandler::flipPitchIncrease);
    f.Field("flipMaxPitch", &PlayerSoundHandler::flipMaxPitch);
    f.Field("coinResetDelay", &PlayerSoundHandler::coinResetDelay);
    f.Field("coinConsecutiveCollectionTimeLimit", &PlayerSoundHandler::coinConsecutiveCollectionTimeLimit);
    f.Field("coinAlternateSoundCount", &PlayerSoundHandler::coinAlternateSoundCount);
  }

  ~PlayerSoundHandler() override;
  void Initialize(Commons::Audio::AudioSystem& audioSystem) override;
  // Drops the physics-step subscription.
  void Kill() override;
  std::vector<std::string> SoundNames() const override;
  std::string HandlerName() const override { return "PlayerSoundHandler"; }

  // The flip ladder's pitch for the k-th consecutive flip: 0.75 + step * k, at most flipMaxPitch
  // (never below 0.75, also when the ceiling is set under it).
  float FlipPitch(int k) const;
  // Per physics step, while a body is tracked.
  void OnPhysicsStep();

  const std::optional<int>& RailGrindLoopId() const { return railGrindLoopId; }
  const std::optional<int>& AirflowLoopId() const { return airflowLoopId; }
  const std::optional<int>& FlightLoopId() const { return flightLoopId; }
  const std::optional<int>& PerfectFlamesLoopId() const { return perfectFlamesLoopId; }

 private:
  void OnRailJumpDone(const FxArguments::FxEventArgs* args);
  void OnRailStatusUpdated(const FxArguments::FxEventArgs* args);
  void OnPerfectFlameStatusUpdate(const FxArguments::FxEventArgs* args);
  void OnCoinCollected();
  void OnFlip();
  void OnStickLengthChange(const FxArguments::FxEventArgs* args);
  void OnLevelDestroying();

  std::optional<int> railGrindLoopId;
  std::optional<int> airflowLoopId;
  std::optional<int> flightLoopId;
  std::optional<int> perfectFlamesLoopId;
  engine::Ref<engine::Rigidbody> rbToKeepTrack;
  int flipCounter = 0;
  int coinCounter = 0;
  double lastFlipTime = 0.0;
  double lastCoinTime = 0.0;
  Commons::Audio::AudioSystem* subscribedEngine = nullptr;
};

}  // namespace vantry::Game::Gameplay::Fx::Audio::Sounds
