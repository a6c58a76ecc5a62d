/*
 * Turns the chosen parameter sets into name-to-value maps once, in Initialize, and answers later
 * reads from those maps. A read tries the session's map first and then, if allowed, the default
 * one. The maps belong to the object, while the initialised flag and the event are shared by all
 * configurations.
 */
#include "framework/ABTest/ABTestConfig.h"

namespace vantry::Game::ABTest {

using Commons::Utility::FieldValue;
using Commons::Utility::FrameworkError;

// A null set gives an empty map, not a null pointer, so after Initialize both map pointers are
// set.
std::shared_ptr<const ABTestConfig::ParameterMap> ABTestConfig::MapOf(const ABTestParameters* set) {
  auto map = std::make_shared<ParameterMap>();
  if (set == nullptr) return map;
  for (auto& [name, value] : FieldValue::Collect(*set, engine::Public)) map->insert_or_assign(name, std::move(value));
  return map;
}

void ABTestConfig::Initialize(const std::string* cohortName) {
  defaultSessionParameters = MapOf(defaultParameters.Get());
  // The default is in place before the search, so a cohort that is unknown or has no set needs no
  // further handling.
  currentSessionParameters = defaultSessionParameters;
  if (cohortName != nullptr && *cohortName != DefaultCohortName) {
    for (const ABTestCohort& cohort : cohorts) {
      if (cohort.cohortName != *cohortName) continue;
      if (cohort.TestParameters() != nullptr) currentSessionParameters = MapOf(cohort.TestParameters());
      break;
    }
  }
  isInitialized = true;
  OnInitialized.Raise();
}

bool ABTestConfig::TryGetParameter(std::string_view parameter, Value& value) const {
  const std::string key(parameter);
  if (currentSessionParameters) {
    if (auto it = currentSessionParameters->find(key); it != currentSessionParameters->end()) {
      value = it->second;
      return true;
    }
  }
  if (fallbackToDefaultIfParameterNotFound && defaultSessionParameters) {
    if (auto it = defaultSessionParameters->find(key); it != defaultSessionParameters->end()) {
      value = it->second;
      return true;
    }
  }
  throw FrameworkError(FrameworkError::Kind::Argument, "Cohort parameter cannot be found in configuration");
}

std::string ABTestConfig::GetParameterAsString(std::string_view parameter) const {
  Value value;
  // No result check is needed: a missing parameter leaves by exception.
  TryGetParameter(parameter, value);
  return FieldValue::ToText(value);
}

void ABTestConfig::ResetStaticsForTests() {
  isInitialized = false;
  OnInitialized.Clear();
}

}  // namespace vantry::Game::ABTest
