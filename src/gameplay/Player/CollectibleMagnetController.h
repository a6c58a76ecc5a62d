// The magnet power-up's time on the rider: grants add up, the rider pauses the time from level
// preparation until the first tap and after the level ends, and the visual shows while time
// remains. A plain object built and ticked every frame by PlayerCharacter. The pull of pickups
// (the scan around the magnet) joins with the magnet's own issue; this holds the time it runs on.
#pragma once
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace vantry::Game::Gameplay::Player {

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
      f.Field("maxCollectibleScanCount", &Settings::maxCollectibleScanCount);
      f.Field("collectibleTravelTime", &Settings::collectibleTravelTime);
    }
  };

  CollectibleMagnetController() = default;
  ~CollectibleMagnetController();
  CollectibleMagnetController(const CollectibleMagnetController&) = delete;
  CollectibleMagnetController& operator=(const CollectibleMagnetController&) = delete;

  // Subscribes the activation requests; magnet is the visual's object (none: no visual).
  void Initialize(const Settings& settings, engine::GameObject* magnet);
  void PrepareForLevel();
  // Per frame while active and not paused: the time runs down; at zero the magnet ends.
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

 private:
  void OnMagnetActivationRequested(int duration, bool pauseMagnetImmediately);

  Settings settings;
  engine::Ref<engine::GameObject> magnet;
  bool isMagnetActive = false;
  bool isTimerPaused = false;
  float remainingMagnetDuration = 0.0f;
  bool subscribed = false;
};

}  // namespace vantry::Game::Gameplay::Player
