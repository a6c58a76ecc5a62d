// The magnet power-up on the rider: while its time runs, pickups on the layer
// "MagnetisableCollectible" within magnetRadius are taken (at most maxCollectibleScanCount per
// scan, one scan per delayBtwScans) and pulled to the magnet, each frame a growing share of the
// way, arriving within collectibleTravelTime. Grants add up; the rider pauses the time from level
// preparation until the first tap and after the level ends. A plain object built and ticked every
// frame by PlayerCharacter.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Component;
}  // namespace engine

namespace vantry::Game::Gameplay {
class IMagnetisableCollectible;
}

namespace vantry::Game::Gameplay::Player {

class CollectibleMagnet;

class CollectibleMagnetController {
 public:
  struct Settings {
    float delayBtwScans = 0.1f;
    float magnetRadius = 5.0f;
    int maxCollectibleScanCount = 10;
    float collectibleTravelTime = 0.5f;

    template <class F>
    static void Describe(F& f) {
      f.Field("delayBtwScans", &Settings::delayBtwScans);
      f.Field("magnetRadius", &Settings::magnetRadius);
      f.Field("maxCollectibleScanCount", &Settings::maxCollectibleScanCount).Range(0, 1000);
      f.Field("collectibleTravelTime", &Settings::collectibleTravelTime);
    }
  };

  // Within this squared distance of the magnet a pulled pickup has arrived.
  static constexpr float ArrivalDistanceSquared = 0.2f;

  CollectibleMagnetController() = default;
  ~CollectibleMagnetController();
  CollectibleMagnetController(const CollectibleMagnetController&) = delete;
  CollectibleMagnetController& operator=(const CollectibleMagnetController&) = delete;

  // Subscribes the activation requests; magnet is the visual (none: no visual, no pull).
  void Initialize(const Settings& settings, CollectibleMagnet* magnet);
  // Pickups still being pulled are dropped without a word; an active magnet shows again.
  void PrepareForLevel();
  // Per frame while active and not paused: the time runs down, then the scan and the pull.
  void Update(float deltaTime);
  void EnableMagnet(float duration, bool pauseMagnetImmediately, bool isSpawning);
  // Raises UIEvents' pause-state change when the magnet is active.
  void ToggleTimerPauseState(bool isPaused);
  void ToggleMagnetVisuals(bool isVisible, bool isSpawning);
  void DisableMagnet();
  void CleanUp();

  bool IsMagnetActive() const { return isMagnetActive; }
  bool IsTimerPaused() const { return isTimerPaused; }
  float RemainingMagnetDuration() const { return remainingMagnetDuration; }
  std::size_t PulledCount() const { return collectiblesToBeCollected.size(); }

 private:
  struct Pulled {
    engine::Ref<engine::Component> owner;  // the pickup's component, to know it still lives
    IMagnetisableCollectible* collectible = nullptr;
  };

  void OnMagnetActivationRequested(int duration, bool pauseMagnetImmediately);
  bool TickTimer(float deltaTime);
  void TryScanForCollectibles(float now);
  void HandleCollectibleMagnetising(float now);

  Settings settings;
  engine::Ref<CollectibleMagnet> magnet;
  bool isMagnetActive = false;
  std::vector<Pulled> collectiblesToBeCollected;
  std::vector<int> collectibleRemovalIndices;
  std::vector<engine::Collider*> overlapSphereHits;
  std::uint32_t magnetisableCollectibleLM = 0;
  float lastScanTime = 0;
  bool isTimerPaused = false;
  float remainingMagnetDuration = 0.0f;
  bool subscribed = false;
};

}  // namespace vantry::Game::Gameplay::Player
