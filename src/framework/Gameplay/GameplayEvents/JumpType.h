// Jump quality of the rider (the mover's JumpType, shared by gameplay, coin tracking and screens).
// Declared at namespace scope so the event hubs can carry it before the mover exists; the mover
// names it as its nested JumpType.
#pragma once
#include <cstdint>

namespace vantry::Game::Gameplay::Player {

enum class JumpType : std::int32_t { Normal = 0, Good = 1, Perfect = 2 };

}  // namespace vantry::Game::Gameplay::Player
