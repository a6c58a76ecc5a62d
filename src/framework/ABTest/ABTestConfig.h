// The A/B configuration: the default parameter set, the cohorts' sets, and the parameters of this
// session once the start-up tail has named the cohort. One object, shared by every asset that
// refers to it (the initializer, the A/B system's settings, the level-scene lists).
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/Assets.h"
#include "framework/ABTest/ABTestCohort.h"
#include "framework/ABTest/ABTestParameters.h"
#include "framework/Events/Event.h"
#include "framework/Utility/FieldValue.h"
#include "framework/Utility/FrameworkError.h"

namespace vantry::Game::ABTest {

class ABTestConfig {
 public:
  using Value = Commons::Utility::FieldValue::Value;
  using ParameterMap = std::unordered_map<std::string, Value>;

  static constexpr const char* DefaultCohortName = "default";

  engine::AssetRef<ABTestParameters> defaultParameters;
  std::vector<ABTestCohort> cohorts;
  bool fallbackToDefaultIfParameterNotFound = false;

  // Raised once by the first Initialize, after IsInitialized has become true. A reader that can
  // start before the start-up tail adds itself when IsInitialized is false and removes itself in
  // its handler (removing during the raise is allowed).
  static inline Commons::Events::Event<> OnInitialized;
  static bool IsInitialized() { return isInitialized; }

  // Picks the session's set: the first cohort named exactly cohortName (case-sensitive), else
  // (no name, "default", no such cohort, a cohort without a set) the default set.
  void Initialize(const std::string* cohortName);
  void Initialize(std::string_view cohortName) {
    const std::string name(cohortName);
    Initialize(&name);
  }

  // The parameter's value from the session's set, else (when fallback is on) from the default set.
  // Never returns false: a parameter found nowhere, or any read before Initialize, throws the
  // argument error "Cohort parameter cannot be found in configuration".
  bool TryGetParameter(std::string_view parameter, Value& value) const;

  // The value as T (bool, int, float, std::string, glm::vec3); a value of another type is an
  // invalid-cast error naming the parameter.
  template <class T>
  T GetParameter(std::string_view parameter) const {
    Value value;
    TryGetParameter(parameter, value);
    if (const T* typed = std::get_if<T>(&value)) return *typed;
    throw Commons::Utility::FrameworkError(Commons::Utility::FrameworkError::Kind::InvalidCast,
                                           "A/B parameter " + std::string(parameter) + " holds a " +
                                               Commons::Utility::FieldValue::TypeName(value),
                                           std::string(parameter));
  }

  // The value's text form: "True"/"False", plain decimal numbers, texts as they are.
  std::string GetParameterAsString(std::string_view parameter) const;

  // Tests: forget the static initialised state and the OnInitialized handlers.
  static void ResetStaticsForTests();

  template <class F>
  static void Describe(F& f) {
    f.Field("defaultParameters", &ABTestConfig::defaultParameters);
    f.Field("cohorts", &ABTestConfig::cohorts);
    f.Field("fallbackToDefaultIfParameterNotFound", &ABTestConfig::fallbackToDefaultIfParameterNotFound);
  }

 private:
  static std::shared_ptr<const ParameterMap> MapOf(const ABTestParameters* set);

  std::shared_ptr<const ParameterMap> defaultSessionParameters;
  std::shared_ptr<const ParameterMap> currentSessionParameters;
  static inline bool isInitialized = false;
};

}  // namespace vantry::Game::ABTest
