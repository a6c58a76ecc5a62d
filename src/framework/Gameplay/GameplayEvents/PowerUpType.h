// Which value a power-up drives (the power-up's PowerUpType). Declared at namespace scope so the
// hubs and effect records can carry it before the power-up asset exists; the asset names it as
// its nested PowerUpType.
#pragma once
#include <cstdint>

namespace vantry::Game::Gameplay::Systems {

enum class PowerUpType : std::int32_t { StickLengthIncrease = 1, FinalJumpBoost = 2, CurrencyMultiplier = 3 };

}  // namespace vantry::Game::Gameplay::Systems
