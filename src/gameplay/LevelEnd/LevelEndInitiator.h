// The trigger before the level-end road: tells the rider that the level end has begun.
#pragma once
#include "engine/core/Component.h"

namespace vantry::Game::Gameplay {

class LevelEndInitiator : public engine::Component {
 public:
  template <class F>
  static void Describe(F& /*f*/) {}

  // The rider's root collider: PlayerCharacter::OnTriggeredLevelEndInitiator.
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace vantry::Game::Gameplay
