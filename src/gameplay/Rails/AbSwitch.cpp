/*
 * Looks the configuration up afresh on every call; the default also answers when the system has no
 * configuration, but is not passed to GetParameter.
 */
#include "gameplay/Rails/AbSwitch.h"

#include "framework/Init/GameSystems.h"

namespace vantry::Game::Gameplay {

bool AbSwitch(std::string_view name, bool defaultValue) {
  using ProjectInitializer::Init::GameSystems;
  if (!ABTest::ABTestConfig::IsInitialized() || !GameSystems::ABTestSystem) return defaultValue;
  const ABTest::ABTestConfig* config = GameSystems::ABTestSystem->GetABTestConfig();
  return config ? config->GetParameter<bool>(name) : defaultValue;
}

}  // namespace vantry::Game::Gameplay
