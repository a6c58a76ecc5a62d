// One cohort of the A/B configuration: the cohort's name as the publisher's SDK gives it and the
// parameter set its players get.
#pragma once
#include <string>

#include "engine/assets/Assets.h"
#include "framework/ABTest/ABTestParameters.h"

namespace vantry::Game::ABTest {

class ABTestCohort {
 public:
  std::string cohortName;
  engine::AssetRef<ABTestParameters> testParameters;

  const std::string& CohortName() const { return cohortName; }
  ABTestParameters* TestParameters() const { return testParameters.Get(); }

  template <class F>
  static void Describe(F& f) {
    f.Field("cohortName", &ABTestCohort::cohortName);
    f.Field("testParameters", &ABTestCohort::testParameters);
  }
};

}  // namespace vantry::Game::ABTest
