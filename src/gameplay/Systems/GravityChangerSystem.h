// Owns the physics gravity: the settings' default at every level's creation, scaled while fever
// mode lowers it (the rider's mover calls AmplifyGravity with 1 - p and then 1 / (1 - p)) and
// replaced by the bonus level's height bands (OverrideDefaultGravity, the fever factor kept).
// Every change writes a "gravity" trace line with the new vector. Main thread only.
#pragma once
#include <memory>

#include <glm/vec3.hpp>

#include "framework/Data/ISystemParameters.h"
#include "gameplay/Systems/GravityChangerSystemSettings.h"

namespace vantry::Game::Gameplay::Systems {

class GravityChangerSystem {
 public:
  // systemParameters must be a GravityChangerSystemSettings (else FrameworkError, invalid cast).
  static std::unique_ptr<GravityChangerSystem> Create(Commons::Data::ISystemParameters* systemParameters);
  ~GravityChangerSystem();

  // Keeps the settings, subscribes to LevelEvents.OnLevelCreated and resets.
  void Initialize(GravityChangerSystemSettings& settings);
  void OnLevelCreated(int levelIndex);

  // Multiplier 1, the settings' default, and the physics gravity set to it.
  void Reset();
  // The multiplier scales by this factor; gravity := multiplier x default.
  void AmplifyGravity(float multiplier);
  // A new default; the physics gravity follows when updateCurrentGravity, and the HUD's gravity
  // widget is told (UIEvents.TriggerDefaultGravityUiUpdateRequest) when showUiAnimation.
  void OverrideDefaultGravity(const glm::vec3& gravity, bool updateCurrentGravity, bool showUiAnimation);

  const glm::vec3& DefaultGravity() const { return defaultGravity; }
  float TotalGravityMultiplier() const { return totalGravityMultiplier; }

 private:
  GravityChangerSystem() = default;
  void SetGravity(const glm::vec3& gravity);

  GravityChangerSystemSettings* settings = nullptr;
  glm::vec3 defaultGravity{0.0f, -10.0f, 0.0f};
  float totalGravityMultiplier = 1.0f;
  bool subscribed = false;
};

}  // namespace vantry::Game::Gameplay::Systems
