/*
 * Registers the level property component with the engine under its dotted type name.
 */
#include "framework/Levels/PalomirLevelProperties.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::Levels::PalomirLevelProperties, "vantry.Game.Levels.PalomirLevelProperties");
