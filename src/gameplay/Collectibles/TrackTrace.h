// --trace lines of the level objects: "<category> <kind> <detail> at z <z> (<object name>)", so a
// run's trace shows what the rider met, where, and with what effect.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace vantry::Game::Gameplay {

void TraceTrackObject(std::string_view category, std::string_view kind, const engine::Component& object,
                      std::string_view detail);

}  // namespace vantry::Game::Gameplay
