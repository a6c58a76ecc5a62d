/*
 * Pins how analytics parameters turn into text, which boxed values are accepted as parameters, and
 * how events travel to providers. The first half works on parameters alone: a table checks the two
 * text forms, then single tests cover flags, parsing and the conversion of a dictionary to an
 * array. The second half sends events through a distributor on a game object to a provider that
 * writes down what reaches it. Log warnings are read through a replaceable global sink, which has
 * to be removed again before the test ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Log.h"
#include "framework/Analytics/Analytics.h"
#include "framework/Analytics/AnalyticsTools.h"

namespace {

using vantry::Commons::Analytics::AnalyticsParameter;
using vantry::Commons::Analytics::AnalyticsValue;
using vantry::Game::Support::AnalyticsParametersGameSpecific;
using vantry::Game::Support::AnalyticsTools;

// The pointer is to the base type, so a game-specific flag sits in the same table and its texts
// are read through the base interface.
struct TextCase {
  const char* name;
  std::shared_ptr<const AnalyticsParameter> parameter;
  const char* valueText;
  const char* fullText;
  // GoogleTest finds this by argument-dependent lookup and prints the case name in failures
  // instead of the raw bytes of the struct.
  friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
};
class ParameterText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ParameterText, MatchesTheFixedForms) {
  EXPECT_EQ(GetParam().parameter->ValueToString(), GetParam().valueText);
  EXPECT_EQ(GetParam().parameter->ToString(), GetParam().fullText);
}

// -0.125 is exact in binary, a true tie between -0.12 and -0.13, so its row pins rounding away
// from zero. The Flag row shows the two texts disagreeing: the value alone reads 0 while the full
// text says True. The names become part of the test names, so they must be unique and without
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Forms, ParameterText,
    ::testing::Values(
        TextCase{"Text", std::make_shared<AnalyticsParameter>("Cohort_Name", std::string("Control")), "Control",
                 "Cohort_Name :: Control"},
        TextCase{"EmptyTextIsNull", std::make_shared<AnalyticsParameter>("a", std::string()), "Null", "a :: Null"},
        TextCase{"Int", std::make_shared<AnalyticsParameter>("Level_Number", int32_t{12}), "12", "Level_Number :: 12"},
        TextCase{"FloatN2", std::make_shared<AnalyticsParameter>("f", 1234.5f), "1,234.50", "f :: 1,234.50"},
        TextCase{"NegativeFloat", std::make_shared<AnalyticsParameter>("f", -0.125f), "-0.13", "f :: -0.13"},
        TextCase{"Flag", std::make_shared<AnalyticsParametersGameSpecific>("Has_Finished_Watching", true), "0",
                 "Has_Finished_Watching :: True"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnalyticsParameters, FlagReadsAsZeroThroughGetAndAsTheFlagThroughGetExtended) {
  AnalyticsParametersGameSpecific p("Has_Finished_Watching", false);
  // The zero is not the flag converted to a number: a true flag also reads as 0 in the table
  // above.
  EXPECT_EQ(p.Get().type, AnalyticsValue::Type::Int);
  EXPECT_EQ(p.Get().intValue, 0);
  EXPECT_EQ(p.GetExtended().type, AnalyticsValue::Type::Bool);
  EXPECT_FALSE(p.GetExtended().boolValue);
}

TEST(AnalyticsParameters, ParseKeepsTextFloatIntBoolAndDropsEverythingElse) {
  EXPECT_NE(AnalyticsParametersGameSpecific::Parse("a", std::string("x")), nullptr);
  EXPECT_NE(AnalyticsParametersGameSpecific::Parse("a", 1.5f), nullptr);
  EXPECT_NE(AnalyticsParametersGameSpecific::Parse("a", int32_t{3}), nullptr);
  EXPECT_EQ(AnalyticsParametersGameSpecific::Parse("a", true)->ToString(), "a :: True");
  // Without the f suffix the literal is a double, which is dropped although the float 1.5f is
  // kept.
  EXPECT_EQ(AnalyticsParametersGameSpecific::Parse("a", 1.5), nullptr) << "double";
  EXPECT_EQ(AnalyticsParametersGameSpecific::Parse("a", 'c'), nullptr);
  vantry::Game::Support::AnyDictionary dict{{"x", 2.0}, {"y", std::string("t")}};
  // The rejected double still takes a slot, so the array keeps the size of the dictionary;
  // ToStringDict then skips the null and yields one entry.
  auto array = AnalyticsTools::ConvertToParamArray(&dict);
  ASSERT_EQ(array.size(), 2u);
  EXPECT_EQ(array[0], nullptr) << "an entry of another type leaves an empty slot";
  EXPECT_TRUE(AnalyticsTools::ConvertToParamArray(nullptr).empty());
  EXPECT_EQ(AnalyticsTools::ToStringDict(array).size(), 1u);
}

TEST(AnalyticsFanOut, WithNoNamesForwardsNothingAndWarnsAboutUnknownNames) {
  std::vector<std::string> warnings;
  engine::Log::SetSink([&](engine::LogLevel l, std::string_view t) {
    if (l == engine::LogLevel::Warning) warnings.emplace_back(t);
  });
  vantry::Game::Support::Analytics empty({}, nullptr);
  empty.LogEvent("LEVEL_STARTED", 0);
  vantry::Game::Support::Analytics named({"Tracker"}, nullptr);
  // The sink captures the local vector by reference, so it must be detached before the vector goes
  // out of scope.
  engine::Log::SetSink(nullptr);
  // Comparing the whole list also proves that the object without names logged its event without a
  // warning.
  EXPECT_EQ(warnings, std::vector<std::string>{"[Analytics] Unable to connect to system: Tracker"});
}

}  // namespace

#include "engine/core/GameObject.h"
#include "fakes/EngineFixture.h"
#include "framework/Analytics/AnalyticsProviderBase.h"
#include "framework/Analytics/GeneralAnalyticsDistributor.h"

namespace {

class RecordingProvider : public vantry::Commons::Analytics::AnalyticsProviderBase {
 public:
  std::vector<std::string> calls;
  int initialized = 0;

 protected:
  void LogEventInternal(const std::string& id) override { calls.push_back("plain " + id); }
  void LogEventInternal(const std::string& id, const vantry::Commons::Analytics::AnalyticsParameters& p) override {
    calls.push_back("with " + std::to_string(p.size()) + " " + id);
  }
  void InitializeOnCreation() override { ++initialized; }
};

class AnalyticsDistribution : public testing_support::EngineFixture {};

TEST_F(AnalyticsDistribution, ProviderRegistersOnceAndEventsWithoutParametersUseThePlainCall) {
  engine::GameObject* obj = engine::GameObject::Create("analytics");
  // The distributor is added first so that it exists when the provider is created and registers
  // itself.
  auto* distributor = obj->AddComponent<vantry::Commons::Analytics::GeneralAnalyticsDistributor>();
  auto* provider = obj->AddComponent<RecordingProvider>();
  distributor->Register(provider);  // already registered at its creation
  EXPECT_EQ(provider->initialized, 1);
  distributor->LogEvent("LEVEL_STARTED", 0, {});
  distributor->LogEvent("LEVEL_FAILED", 0, {std::make_shared<AnalyticsParameter>("Level_Number", int32_t{3})});
  // The second argument is 5 here and 0 above, and this event does not reach the provider.
  distributor->LogEvent("OTHER_CLASS", 5);
  // A provider held twice would show each call doubled here.
  EXPECT_EQ(provider->calls, (std::vector<std::string>{"plain LEVEL_STARTED", "with 1 LEVEL_FAILED"}));
  EXPECT_EQ(vantry::Commons::Analytics::GeneralAnalyticsDistributor::Get(), distributor);
}

}  // namespace
