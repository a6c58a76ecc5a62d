// How far along the level-end road the rider has come: sends the fraction to the level HUD every
// frame after the initiator, keeps the best landing distance ever (save record 101) and marks it
// with the "BestDistanceGate" in later levels. Owned and driven by InGameEntitiesSystem when
// "levelEndDistanceTrackerEnabled" is on; inactive in bonus levels.
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "gameplay/LevelEnd/LevelEndRoad.h"

namespace vantry::Game::Gameplay::Player {
class PlayerCharacter;
}

namespace vantry::Game::Gameplay::Systems {

class LevelEndPlayerDistanceTracker {
 public:
  static constexpr const char* BestDistanceGateResourceName = "BestDistanceGate";
  // A stored best at or below this shows no marker.
  static constexpr float kMarkerMinimumDistance = 0.1f;

  LevelEndPlayerDistanceTracker() = default;
  LevelEndPlayerDistanceTracker(const LevelEndPlayerDistanceTracker&) = delete;
  LevelEndPlayerDistanceTracker& operator=(const LevelEndPlayerDistanceTracker&) = delete;
  ~LevelEndPlayerDistanceTracker();

  // Subscribes to the initiator and zone events; the marker template is "BestDistanceGate".
  void Initialize();
  // On every level creation: finds the rider and the road, reads the best distance and places the
  // marker. A road that fails its checks leaves the tracker inactive for the level (logged).
  void PrepareForLevel();
  // Sends the fraction while the level end has begun.
  void CalculateDistancePercent();
  void OnLevelDestroyed();
  void Update(float deltaTime);

  void OnPlayerTriggeredLevelEndInitiator();
  void OnPlayerUsedLevelEndMultiplier(LevelEndMultiplierZone* zone);

  // How far along the road the rider is, 0..1: its horizontal (x-z) progress from the road start
  // towards the road end over the road's horizontal length. Measured along the road, so that a
  // rider still before the first zone reads 0 (a plain distance would count the approach).
  static float DistanceFraction(const glm::vec3& roadStart, const glm::vec3& roadEnd, const glm::vec3& riderPosition);

  bool IsActiveForLevel() const { return activeForLevel; }
  bool HasInitiatedLevelEnd() const { return hasInitiatedLevelEnd; }
  float TotalDistance() const { return totalDistance; }
  float BestDistance() const { return bestDistance; }
  engine::GameObject* BestDistanceGate() const { return bestDistanceGate.Get(); }

 private:
  glm::vec3 PlayerPosition() const;

  engine::Ref<engine::Component> player;
  engine::Ref<LevelEndRoad> levelEndRoad;
  std::string bestDistanceGateTemplate;
  engine::Ref<engine::GameObject> bestDistanceGate;
  float totalDistance = 0.0f;
  float bestDistance = 0.0f;
  bool hasInitiatedLevelEnd = false;
  bool activeForLevel = false;
  bool subscribed = false;
};

}  // namespace vantry::Game::Gameplay::Systems
