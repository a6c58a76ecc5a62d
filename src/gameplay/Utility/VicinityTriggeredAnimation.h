// Plays an animation once per level when the rider enters its trigger, reset on each level
// creation (for instances that outlive a level). Subclasses say what playing and resetting are.
#pragma once
#include "engine/core/Component.h"

namespace vantry::Game::Utility {

class VicinityTriggeredAnimation : public engine::Component {
 public:
  virtual void PlayAnimation() = 0;
  virtual void ResetAnimation() = 0;

  // The first call subscribes to LevelEvents.OnLevelCreated; later calls do nothing.
  void Initialize();
  void OnLevelCreated(int levelIndex);

  void OnStart() override { Initialize(); }
  // The rider (layer "Player" with a PlayerCharacter) plays the animation unless it has played
  // since the last level creation.
  void OnTriggerEnter(engine::Collider& other) override;
  void OnDestroyed() override;

  bool HasAnimationBeenTriggered() const { return hasAnimationBeenTriggered; }

 private:
  bool hasAnimationBeenTriggered = false;
  bool isInitialized = false;
  int playerLayer = -1;
};

}  // namespace vantry::Game::Utility
