// What a cell of the level-end multiplier bar pays: a coin multiplier or a free skin.
#pragma once
#include <cstdint>

namespace vantry::Game::UI {

enum class GamifiedRvRewardType : std::int32_t { Multiplier = 0, FreeSkin = 1 };

}  // namespace vantry::Game::UI
