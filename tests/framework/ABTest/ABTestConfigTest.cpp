/*
 * Checks how an A/B configuration picks a parameter set for a cohort and reads values from it by
 * name. The fixture gives each set a different levelType text, so one read tells which set
 * answered. Initialize chooses the set, and the GetParameter calls after it look there first and
 * then, if allowed, in the default set. The initialized flag and its event are static and outlive
 * a config object, so they are reset around each test.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <optional>
#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "framework/ABTest/ABTestConfig.h"
#include "framework/ABTest/MRECInactivityAdsConfig.h"
#include "framework/ABTest/PalomirTestParameters.h"

namespace {

using vantry::Commons::Utility::FrameworkError;
using vantry::Game::ABTest::ABTestCohort;
using vantry::Game::ABTest::ABTestConfig;
using vantry::Game::ABTest::ABTestParameters;
using vantry::Game::ABTest::PalomirTestParameters;

// A cohort set that carries only one parameter, to exercise the fallback.
class SparseParameters : public ABTestParameters {
 public:
  // Differs from the 3 that PalomirTestParameters holds by default, so a read of 9 can only have
  // come from this set.
  int tutorialLevelCount = 9;
  template <class F>
  static void Describe(F& f) {
    // Lookup by name sees only what is described here; levelType is left out so that asking for it
    // takes the missing-parameter path.
    f.Field("tutorialLevelCount", &SparseParameters::tutorialLevelCount);
  }
};
ENGINE_REGISTER_TYPE(SparseParameters, "tests.SparseParameters");

// Stores a concrete set behind a reference to the base type, so T must derive from
// ABTestParameters.
template <class T>
engine::AssetRef<ABTestParameters> Set(std::shared_ptr<T> set) {
  engine::AssetRef<ABTestParameters> ref;
  ref.asset = std::move(set);
  return ref;
}

// Only levelType changes; the other parameters keep their defaults.
std::shared_ptr<PalomirTestParameters> WithLevelType(const std::string& levelType) {
  auto set = std::make_shared<PalomirTestParameters>();
  set->levelType = levelType;
  return set;
}

class ABTestConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before any Initialize, or a flag left by an earlier test would make this one start
    // as already initialized.
    ABTestConfig::ResetStaticsForTests();
    config.defaultParameters = Set(WithLevelType("from-default"));
    config.cohorts.push_back(ABTestCohort{"B", Set(WithLevelType("from-B"))});
    // A second set under the same name: reading "from-B" then proves that the first match wins.
    config.cohorts.push_back(ABTestCohort{"B", Set(WithLevelType("from-second-B"))});
    // The cohort name exists but its reference is empty, which is a different case from an unknown
    // name.
    config.cohorts.push_back(ABTestCohort{"Empty", {}});
    config.cohorts.push_back(ABTestCohort{"Sparse", Set(std::make_shared<SparseParameters>())});
  }
  void TearDown() override { ABTestConfig::ResetStaticsForTests(); }

  ABTestConfig config;
};

// The label only names the failing row. An empty cohort stands for a player with no cohort at all.
struct CohortCase {
  const char* label;
  std::optional<std::string> cohort;
  const char* expectedLevelType;
};

TEST_F(ABTestConfigTest, CohortChoosesItsSetAndEverythingElseGetsTheDefaultSet) {
  const CohortCase cases[] = {
      {"no cohort", std::nullopt, "from-default"},
      {"the default name", std::string("default"), "from-default"},
      {"a cohort nobody carries", std::string("Z"), "from-default"},
      {"case differs from a cohort", std::string("b"), "from-default"},
      {"case differs from the default name", std::string("Default"), "from-default"},
      {"a cohort without a set", std::string("Empty"), "from-default"},
      {"a known cohort, the first of that name", std::string("B"), "from-B"},
  };
  for (const CohortCase& c : cases) {
    SCOPED_TRACE(c.label);
    // An empty optional is passed as a null pointer. The same config is initialized once per row,
    // so this also relies on each call choosing the set anew.
    config.Initialize(c.cohort ? &*c.cohort : nullptr);
    EXPECT_EQ(config.GetParameter<std::string>("levelType"), c.expectedLevelType);
  }
}

TEST_F(ABTestConfigTest, ParameterMissingFromTheCohortSetFallsBackOnlyWhenAllowed) {
  config.fallbackToDefaultIfParameterNotFound = true;
  config.Initialize(std::string_view("Sparse"));
  // The cohort's own value wins even with fallback on: 9, not the default set's 3.
  EXPECT_EQ(config.GetParameter<int>("tutorialLevelCount"), 9);
  EXPECT_EQ(config.GetParameter<std::string>("levelType"), "from-default");

  // No second Initialize follows, so the flag has to be honoured at the time of the read.
  config.fallbackToDefaultIfParameterNotFound = false;
  try {
    config.GetParameter<std::string>("levelType");
    FAIL() << "expected the missing-parameter error";
  } catch (const FrameworkError& e) {
    EXPECT_EQ(e.GetKind(), FrameworkError::Kind::Argument);
    EXPECT_STREQ(e.what(), "Cohort parameter cannot be found in configuration");
  }
}

TEST_F(ABTestConfigTest, ReadingBeforeInitializeOrAnUnknownNameIsTheMissingParameterError) {
  // Even a parameter that exists in the default set cannot be read until Initialize has chosen a
  // set.
  EXPECT_THROW(config.GetParameter<int>("tutorialLevelCount"), FrameworkError);
  config.Initialize(nullptr);
  // Now a set is chosen, so only the unknown name can cause the error; the text form reports it
  // like the typed one.
  EXPECT_THROW(config.GetParameterAsString("noSuchParameter"), FrameworkError);
}

TEST_F(ABTestConfigTest, ReadingWithTheWrongTypeIsAConversionError) {
  config.Initialize(nullptr);
  try {
    config.GetParameter<int>("bonusLevelsEnabled");
    FAIL() << "expected a conversion error";
  } catch (const FrameworkError& e) {
    // The parameter exists but is a bool, so the kind differs from the Argument error for a
    // missing name, and the error carries the parameter's name.
    EXPECT_EQ(e.GetKind(), FrameworkError::Kind::InvalidCast);
    EXPECT_EQ(e.ParamName(), "bonusLevelsEnabled");
  }
}

TEST_F(ABTestConfigTest, TextFormsAreLocaleIndependent) {
  auto set = std::make_shared<PalomirTestParameters>();
  set->bonusLevelsEnabled = true;
  set->camMinFov = 62.5f;
  config.defaultParameters = Set(set);
  config.Initialize(nullptr);
  // A null locale only asks for the current one. The returned text may be overwritten by the next
  // setlocale call, so it is copied before the switch.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous != nullptr ? previous : "C";
  // If the locale is not installed, the call fails and changes nothing, and the checks below run
  // under the current locale.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // a decimal comma where the locale exists
  const struct {
    const char* parameter;
    const char* text;
  } cases[] = {
      {"bonusLevelsEnabled", "True"},  {"zoningEnabled", "True"},     {"coinCloudsEnabled", "False"},
      {"tutorialLevelCount", "3"},     {"camMinFov", "62.5"},        {"playerMaxSpeed", "75"},
      {"levelType", "@default"},       {"camOffsetPerStickLength", "(0, 0.5, -0.75)"},
  };
  // EXPECT lets the loop go on after a mismatch, so the locale is still restored below. Whole
  // floats are expected without a fraction: "75", not "75.0".
  for (const auto& c : cases) EXPECT_EQ(config.GetParameterAsString(c.parameter), c.text) << c.parameter;
  std::setlocale(LC_NUMERIC, saved.c_str());
  const vantry::Game::ABTest::RemoteConfig::MRECInactivityAdsConfig mrec{true, 12.0f};
  EXPECT_EQ(mrec.ToString(), "IsEnabled = True, ShowDelay = 12");
}

TEST_F(ABTestConfigTest, InitializedHandlerAddedEarlyRunsOnceAfterTheFlagIsSetAndMayRemoveItself) {
  int calls = 0;
  bool sawInitialized = false;
  // Declared before the subscription so that the handler can capture it by reference; it is
  // assigned by the time the event is raised.
  vantry::Commons::Events::EventToken token;
  token = ABTestConfig::OnInitialized.Subscribe([&] {
    ++calls;
    sawInitialized = ABTestConfig::IsInitialized();
    // Unsubscribes while the event is being raised, so the event must tolerate losing the handler
    // it is running.
    ABTestConfig::OnInitialized.Unsubscribe(token);
  });
  EXPECT_FALSE(ABTestConfig::IsInitialized());
  config.Initialize(nullptr);
  // By now the handler has removed itself, so the count stays at 1.
  config.Initialize(nullptr);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(sawInitialized);
}

}  // namespace
