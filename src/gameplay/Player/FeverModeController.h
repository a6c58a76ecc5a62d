// Fever mode: a run of perfect jumps (three by default) starts it for a fixed time, during which
// the rider flies faster under lower gravity, gates and slicers cannot shorten its stick and
// wings grow from the stick. Counts the run, shows the stage effects of the first and second
// perfect jump, starts and ends fever, and counts activations on this device for analytics. A
// plain object built by PlayerCharacter; it owns the wings.
#pragma once
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "gameplay/Player/FeverWingsController.h"
#include "framework/Gameplay/GameplayEvents/JumpType.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace vantry::Game::Gameplay {
class LevelEndMultiplierZone;
class Rail;
}  // namespace vantry::Game::Gameplay

namespace vantry::Game::Gameplay::Player {

class FeverModeController {
 public:
  struct Settings {
    engine::Ref<engine::GameObject> stageOneVfx;  // shown after the run's first perfect jump
    engine::Ref<engine::GameObject> stageTwoVfx;  // ... and its second
    float feverDuration = 5;
    int perfectJumpCountForFeverActivation = 3;
    FeverWingsController::Settings feverWingsSettings;

    template <class F>
    static void Describe(F& f) {
      f.Field("stageOneVfx", &Settings::stageOneVfx);
      f.Field("stageTwoVfx", &Settings::stageTwoVfx);
      f.Field("feverDuration", &Settings::feverDuration);
      f.Field("perfectJumpCountForFeverActivation", &Settings::perfectJumpCountForFeverActivation);
      f.Field("feverWingsSettings", &Settings::feverWingsSettings);
    }
  };

  static constexpr const char* FEVER_ACTIVATION_COUNT_KEY = "FEVER_ACTIVATION_COUNT";

  // Subscribes the jump, level-end initiator, multiplier-zone and rail-entry events, then builds
  // the wings on wingRoot.
  FeverModeController(const Settings& settings, engine::Transform* wingRoot, const glm::vec3& forward,
                      const glm::vec3& right);
  ~FeverModeController();
  FeverModeController(const FeverModeController&) = delete;
  FeverModeController& operator=(const FeverModeController&) = delete;

  void PrepareForLevel();
  // A fever timer still pending then does nothing.
  void PrepareForLevelDestruction();
  void Update(const glm::vec3& playerVelocity, float deltaTime) { feverWingsController.Update(playerVelocity, deltaTime); }
  void CleanUp();

  bool IsFeverModeEnabled() const { return isFeverModeEnabled; }
  int PerfectJumpCounter() const { return perfectJumpCounter; }
  FeverWingsController& Wings() { return feverWingsController; }

 private:
  void OnPlayerJumpedOffRail(JumpType jumpType, Rail* rail);
  void OnPlayerTriggeredLevelEndInitiator();
  void OnPlayerUsedLevelEndMultiplier(LevelEndMultiplierZone* zone);
  void OnPlayerEnteredRail(bool isPerfectLanding, Rail* rail);
  void ActivateFeverMode();
  void AttemptToSendFeverActivationCountEvent();
  void OnFeverTimerCompleted(const std::string& id);
  void ShowStageVfx(bool one, bool two);

  Settings settings;
  FeverWingsController feverWingsController;
  int perfectJumpCounter = 0;
  std::string feverTimerId;
  bool isFeverModeEnabled = false;
  bool haslevelEndInitiated = false;
  bool subscribed = false;
  std::shared_ptr<FeverModeController*> self;
};

}  // namespace vantry::Game::Gameplay::Player
