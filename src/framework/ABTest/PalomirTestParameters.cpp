/*
 * Registers the game's parameter set with the type registry by name.
 */
#include "framework/ABTest/PalomirTestParameters.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(vantry::Game::ABTest::PalomirTestParameters, "vantry.Game.ABTest.PalomirTestParameters");
