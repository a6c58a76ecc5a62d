/*
 * Runs a SupportSystem over fake services and checks start order, completion and error texts. Make
 * puts a record into the fixture's parameters, creates the system and subscribes a completion
 * counter, after which the test calls Initialize. Each fake logs its Init in g_calls, then either
 * reports at once or leaves its report in g_pendingReports for the test to run. Late reports are
 * therefore simulated without threads or a clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "framework/Support/SupportSystem.h"

namespace {

using vantry::Commons::Support::SupportSystem;
using vantry::Commons::Support::SupportSystemParameters;
using vantry::Commons::Support::SystemEntry;

// Global because a record names services by registered type, so the tests hold no fake they could
// ask. SetUp must clear both lists, or calls from one test would show up in the next.
std::vector<std::string> g_calls;
std::vector<std::function<void()>> g_pendingReports;

// A service named after its type that reports back at once ("Now") or when the test says ("Later").
template <const char* N, bool Immediate>
class FakeService : public engine::Reflected, public SupportSystem::ISystem {
 public:
  std::string Name() const override { return N; }
  void Init(std::function<void(ISystem*)> onDone) override {
    g_calls.push_back(std::string("init ") + N);
    if (Immediate) {
      onDone(this);
    } else {
      // Captures `this` without owning it, so a pending report may run only while the service is
      // alive.
      g_pendingReports.push_back([this, onDone] { onDone(this); });
    }
  }
};
// Named arrays with static storage, since a string literal cannot be a pointer template argument.
constexpr char kNow[] = "Now";
constexpr char kNow2[] = "Now2";
constexpr char kLater[] = "Later";
using NowService = FakeService<kNow, true>;
using Now2Service = FakeService<kNow2, true>;
using LaterService = FakeService<kLater, false>;
ENGINE_REGISTER_TYPE(NowService, "tests.support.Now");
ENGINE_REGISTER_TYPE(Now2Service, "tests.support.Now2");
ENGINE_REGISTER_TYPE(LaterService, "tests.support.Later");
// Registered, so the type lookup succeeds and only the ISystem check can fail.
struct NotAService : engine::Reflected {};
ENGINE_REGISTER_TYPE(NotAService, "tests.support.NotAService");

class SupportSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    g_pendingReports.clear();
  }
  std::unique_ptr<SupportSystem> Make(std::vector<SystemEntry> record) {
    // The parameters are handed over by address, so they live in the fixture and outlast the
    // returned system. A second Make in one test overwrites the record, and comes only after the
    // earlier system was initialized.
    params_.Record = std::move(record);
    auto system = SupportSystem::Create(&params_);
    (void)system->OnInitializationCompleted.Subscribe([this] { ++completions_; });
    return system;
  }
  SupportSystemParameters params_;
  int completions_ = 0;
};

TEST_F(SupportSystemTest, CompletesOnceWhenTheLastEssentialReportsAfterInitialize) {
  // Later comes first in the record, yet its open report does not hold back the Init of Now,
  // because neither depends on the other.
  auto system = Make({{"tests.support.Later", true, {}}, {"tests.support.Now", true, {}}});
  system->Initialize();
  EXPECT_EQ(completions_, 0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"init Later", "init Now"}));
  g_pendingReports[0]();
  g_pendingReports[0]();  // reporting twice counts once
  EXPECT_EQ(completions_, 1);
}

TEST_F(SupportSystemTest, CompletesDuringInitializeWhenEssentialsReportInsideInit) {
  auto system = Make({{"tests.support.Now", true, {}}});
  system->Initialize();
  EXPECT_EQ(completions_, 1);
  // This entry never reports here, so completion cannot stem from a report. The counter is shared
  // by both systems, hence 2.
  auto none = Make({{"tests.support.Later", false, {}}});
  none->Initialize();
  EXPECT_EQ(completions_, 2) << "no essential entry: raised at the end of Initialize";
}

TEST_F(SupportSystemTest, DependantStartsFromInsideItsDependencysReportExactlyOnce) {
  // Dependencies are given by the service's Name(), "Now", not by its registered type name.
  auto system = Make({{"tests.support.Now", true, {}}, {"tests.support.Now2", true, {"Now"}}});
  system->Initialize();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"init Now", "init Now2"}));
  EXPECT_EQ(completions_, 1);
}

TEST_F(SupportSystemTest, GetSystemInItsThreeStates) {
  auto system = Make({{"tests.support.Later", true, {}}, {"tests.support.Now", false, {"Later"}}});
  system->Initialize();
  // A service not yet started yields null, while one that was started but has not reported throws.
  EXPECT_EQ(system->GetSystem("Now"), nullptr) << "waiting for its dependency";
  try {
    system->GetSystem("Later");
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "[SupportSystem] There is no system registered as Later");
  }
  g_pendingReports[0]();
  EXPECT_NE(system->GetSystem("Later"), nullptr);
  EXPECT_NE(system->GetSystem("Now"), nullptr);
}

struct ErrorCase {
  const char* name;
  std::vector<SystemEntry> record;
  const char* message;
  friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }
};
class SupportErrors : public SupportSystemTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(SupportErrors, HaveTheFixedMessages) {
  auto system = Make(GetParam().record);
  try {
    system->Initialize();
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), GetParam().message);
  }
  EXPECT_EQ(completions_, 0);
}

// In the cycle each entry waits for the other, and an empty record has no entry to begin with.
// Both leave nothing that can start, so they share one message.
INSTANTIATE_TEST_SUITE_P(
    Cases, SupportErrors,
    ::testing::Values(
        ErrorCase{"UnknownType", {{"vantry.Nope", true, {}}}, "Support system vantry.Nope is invalid"},
        ErrorCase{"NotAService",
                  {{"tests.support.NotAService", true, {}}},
                  "Support system tests.support.NotAService must implement SupportSystem.ISystem interface"},
        ErrorCase{"Cycle",
                  {{"tests.support.Now", true, {"Now2"}}, {"tests.support.Now2", true, {"Now"}}},
                  "[Support System] Cyclic dependency detected. There is no starting point!"},
        ErrorCase{"Empty", {}, "[Support System] Cyclic dependency detected. There is no starting point!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SupportSystemTest, CreateRefusesOtherParameters) {
  EXPECT_THROW(SupportSystem::Create(nullptr), std::invalid_argument);
}

}  // namespace
