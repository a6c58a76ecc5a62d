// Reads one of the game's A/B switches from the session's configuration; before the A/B start
// (or without the registry, in tests) the given default answers.
#pragma once
#include <string_view>

namespace vantry::Game::Gameplay {

bool AbSwitch(std::string_view name, bool defaultValue);

}  // namespace vantry::Game::Gameplay
