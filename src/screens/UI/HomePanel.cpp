/*
 * Hides the panel and starts the level when the start button's method is invoked; without a level
 * system only the hiding happens.
 */
#include "screens/UI/HomePanel.h"

#include "engine/ui/UiMethods.h"
#include "framework/Init/BaseGameSystems.h"
#include "framework/Levels/LevelSystem.h"

namespace vantry::ProjectInitializer::UI {

ENGINE_REGISTER_COMPONENT(HomePanel, "vantry.ProjectInitializer.UI.HomePanel");

namespace {
// Registers during static initialisation; the string is the name by which the method is looked up.
[[maybe_unused]] const bool g_methods = [] {
  engine::UiMethods::Register<HomePanel>("StartLevelButtonPressed", &HomePanel::StartLevelButtonPressed);
  return true;
}();
}  // namespace

void HomePanel::StartLevelButtonPressed() {
  SetHidden(true);
  if (Commons::Init::BaseGameSystems::LevelSystem) Commons::Init::BaseGameSystems::LevelSystem->StartLevel();
}

}  // namespace vantry::ProjectInitializer::UI
