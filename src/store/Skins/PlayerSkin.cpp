/*
 * Registers the rider skin type under its dotted name.
 */
#include "store/Skins/PlayerSkin.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(vantry::ProjectInitializer::Skins::PlayerSkin, "vantry.ProjectInitializer.Skins.PlayerSkin");
