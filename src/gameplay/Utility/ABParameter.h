// The gameplay's read of an A/B parameter of this session (the cohort is known once the
// start-up tail has run). Throws FrameworkError (application) naming the
// parameter when the registry has no A/B configuration, and what ABTestConfig::GetParameter
// throws for a missing or mistyped parameter.
#pragma once
#include <string>
#include <string_view>

#include "framework/Init/GameSystems.h"
#include "framework/Utility/FrameworkError.h"

namespace vantry::Game::Utility {

template <class T>
T ABParameter(std::string_view name) {
  const auto& system = ProjectInitializer::Init::GameSystems::ABTestSystem;
  if (!system || system->GetABTestConfig() == nullptr) {
    using Commons::Utility::FrameworkError;
    throw FrameworkError(FrameworkError::Kind::Application,
                         "the A/B parameter '" + std::string(name) + "' was read before the A/B configuration exists",
                         std::string(name));
  }
  return system->GetABTestConfig()->GetParameter<T>(name);
}

}  // namespace vantry::Game::Utility
