/*
 * Registers the rider's skin changer component under its dotted name.
 */
#include "store/Skins/PlayerSkinChanger.h"

ENGINE_REGISTER_COMPONENT(vantry::ProjectInitializer::Skins::PlayerSkinChanger,
                          "vantry.ProjectInitializer.Skins.PlayerSkinChanger");
