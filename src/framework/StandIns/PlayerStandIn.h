// Stand-in for the rider until gameplay is built (the template "PlayerDefault" carries it): while
// a level runs, a tap completes the level and the back key fails it.
#pragma once
#include "framework/Player/PlayerEntity.h"

namespace vantry::Game::StandIns {

class PlayerStandIn : public Commons::Player::PlayerEntity {
 public:
  void OnFrame() override;
};

}  // namespace vantry::Game::StandIns
