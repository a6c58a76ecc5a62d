/*
 * Registers the tween variant under its component name; its behaviour is inline in the class.
 */
#include "gameplay/Utility/VicinityTriggeredTweenAnimation.h"

namespace vantry::Game::Utility {

ENGINE_REGISTER_COMPONENT(VicinityTriggeredTweenAnimation, "vantry.Game.Utility.VicinityTriggeredTweenAnimation");

}  // namespace vantry::Game::Utility
