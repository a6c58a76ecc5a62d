// The registry's holder of the A/B configuration, so that any code reaches it as
// GameSystems::ABTestSystem->abTestConfig.
#pragma once
#include <memory>

#include "framework/ABTest/ABTestConfig.h"
#include "framework/ABTest/ABTestSystemSettings.h"

namespace vantry::Game::ABTest {

class ABTestSystem {
 public:
  // Throws the argument-null error for "settings" when settings are missing or not ABTestSystemSettings.
  static std::unique_ptr<ABTestSystem> Create(Commons::Data::ISystemParameters* settings);

  ABTestConfig* GetABTestConfig() const { return abTestConfig; }

  ABTestSystemSettings* settings = nullptr;
  ABTestConfig* abTestConfig = nullptr;
};

}  // namespace vantry::Game::ABTest
