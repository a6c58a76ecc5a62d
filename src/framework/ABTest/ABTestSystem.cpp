/*
 * Creates the A/B system from its settings and registers the settings type. The system borrows
 * both the settings and the configuration, so they must outlive it.
 */
#include "framework/ABTest/ABTestSystem.h"

#include "engine/reflect/TypeRegistry.h"
#include "framework/Utility/FrameworkError.h"

ENGINE_REGISTER_TYPE(vantry::Game::ABTest::ABTestSystemSettings, "vantry.Game.ABTest.ABTestSystemSettings");

namespace vantry::Game::ABTest {

std::unique_ptr<ABTestSystem> ABTestSystem::Create(Commons::Data::ISystemParameters* settings) {
  // The cast gives null for null settings as well as for another type, so one test covers both.
  auto* typed = dynamic_cast<ABTestSystemSettings*>(settings);
  if (typed == nullptr) {
    throw Commons::Utility::FrameworkError(Commons::Utility::FrameworkError::Kind::ArgumentNull,
                                           "Value cannot be null.", "settings");
  }
  auto system = std::make_unique<ABTestSystem>();
  system->settings = typed;
  system->abTestConfig = typed->GetABTestConfig();
  return system;
}

}  // namespace vantry::Game::ABTest
