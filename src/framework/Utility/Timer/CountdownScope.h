// The scope a timer is recorded with. Only a level's end drops Level-scope timers, and nothing in
// the level cycle reports that end, so in practice a scope changes nothing.
#pragma once
#include <cstdint>

namespace vantry::Commons::Utility::Timer {

enum class CountdownScope : std::int32_t { Level = 0, Menu = 1, Game = 2 };

}  // namespace vantry::Commons::Utility::Timer
