/*
 * Picks a sign from one draw of the shared generator; a draw of exactly 0.5 gives -1.
 */
#include "gameplay/Utility/RandomUtility.h"

#include "engine/platform/Random.h"

namespace vantry::Game::Utility {

int RandomUtility::RandomSign() { return engine::Random::Value() < 0.5f ? 1 : -1; }

}  // namespace vantry::Game::Utility
