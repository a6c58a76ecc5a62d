// Conditional execution: executors run once when their criteria hold, killed ones never, the
// two kinds on their own clocks, and only one manager drives.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "fakes/EngineFixture.h"
#include "fakes/LogCapture.h"
#include "framework/Utility/ConditionalExecution/ConditionalExecutionUtility.h"
#include "framework/Utility/ConditionalExecution/ConditionalExecutionUtilityManager.h"

namespace {

using namespace vantry::Commons::Utility::ConditionalExecution;
using Registry = ConditionalExecutionRegistry;
using Kind = Registry::KindType;

// The counter and the flag are captured by reference, so they must outlive every check of the
// registry. A test can therefore flip ready after scheduling and the next check sees the new
// value.
std::shared_ptr<Registry::ConditionalExecutor> Exec(int& runs, bool& ready, Kind kind = Kind::Update) {
  return std::make_shared<Registry::ConditionalExecutor>([&runs] { ++runs; }, [&ready] { return ready; }, kind);
}

TEST(ConditionalExecutionRegistryTest, RunsOnceWhenTheCriteriaHoldAndKilledOnesNever) {
  Registry registry;
  int runs = 0;
  int killedRuns = 0;
  bool ready = false;
  bool always = true;
  auto waiting = Exec(runs, ready);
  auto killed = Exec(killedRuns, always);
  registry.Schedule(waiting);
  registry.Schedule(killed);
  // Its criteria already hold, so the kill alone can account for this executor not running.
  killed->Kill();
  registry.UpdateFrame();
  EXPECT_EQ(runs, 0);
  // Count is 1, not 2: the waiting executor stays scheduled after a failed check, while the killed
  // one no longer counts.
  EXPECT_EQ(registry.Count(Kind::Update), 1u);
  ready = true;
  registry.UpdateFrame();
  // The second check finds the criteria still true. If the executor stayed scheduled after its
  // run, runs would be 2 here.
  registry.UpdateFrame();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(killedRuns, 0);
  EXPECT_EQ(registry.Count(Kind::Update), 0u);
}

TEST(ConditionalExecutionRegistryTest, EachKindIsCheckedOnlyByItsOwnPass) {
  Registry registry;
  int frameRuns = 0;
  int stepRuns = 0;
  bool ready = true;
  // Both executors share one flag that is already true, so only their kind decides which pass runs
  // them.
  registry.Schedule(Exec(frameRuns, ready, Kind::Update));
  registry.Schedule(Exec(stepRuns, ready, Kind::PhysicsStep));
  registry.UpdateFixFrame();
  // Comparing the counters as a pair pins the one that must not move together with the one that
  // must.
  EXPECT_EQ(std::make_pair(frameRuns, stepRuns), std::make_pair(0, 1));
  registry.UpdateFrame();
  EXPECT_EQ(std::make_pair(frameRuns, stepRuns), std::make_pair(1, 1));
}

TEST(ConditionalExecutionRegistryTest, CancelAndScheduleRefuseWhatTheyCannotDo) {
  Registry registry;
  int runs = 0;
  bool ready = false;
  auto exec = Exec(runs, ready);
  // The message is part of what is checked, hence a catch block rather than EXPECT_THROW. If
  // Cancel does not throw, FAIL ends the test there.
  try {
    registry.Cancel(exec);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Unable to cancel, Conditional executor is not scheduled to begin with.");
  }
  // The executor itself accepts a kind outside the two lists; the refusal comes from Schedule,
  // when it has to pick a list for it.
  auto odd = std::make_shared<Registry::ConditionalExecutor>([] {}, [] { return true; }, static_cast<Kind>(7));
  EXPECT_THROW(registry.Schedule(odd), std::out_of_range);
  registry.Schedule(exec);
  // Scheduling the same executor twice makes two entries and one Cancel takes away one of them,
  // which leaves a count of 1.
  registry.Schedule(exec);
  registry.Cancel(exec);
  EXPECT_EQ(registry.Count(Kind::Update), 1u);
}

TEST(ConditionalExecutionRegistryTest, ActionsMayScheduleAndCancelDuringACheck) {
  Registry registry;
  int runs = 0;
  bool ready = true;
  // Both executors add to the same counter. The total of 1 at the end therefore has to come from
  // later, as other was cancelled.
  auto other = Exec(runs, ready);
  auto later = Exec(runs, ready);
  registry.Schedule(other);
  // Scheduled after other yet run before it: a check goes from the last scheduled executor to the
  // first. In the opposite order other would have run before the cancel could reach it.
  registry.Schedule(std::make_shared<Registry::ConditionalExecutor>(
      [&] {
        registry.Cancel(other);
        registry.Schedule(later);
      },
      [] { return true; }, Kind::Update));
  registry.UpdateFrame();
  EXPECT_EQ(runs, 0) << "the cancelled one never ran and the new one waits for the next check";
  registry.UpdateFrame();
  EXPECT_EQ(runs, 1);
}

// An action that runs a check itself: the outer check still reaches every executor it began with.
TEST(ConditionalExecutionRegistryTest, ActionsMayRunChecksOfTheirOwnOrClearTheRegistry) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table capture nothing and receive the
    // registry as an argument.
    void (*inner)(Registry&);
    int outerFirstRuns;  // the executor checked after the one whose action runs the inner call
    // Runs expected of each of the two physics step executors, which is why the check below
    // multiplies by 2.
    int fixedRuns;
  };
  // In the first case the inner call runs both step executors, giving 2, and the outer check then
  // goes on to the first one. In the second the inner check runs that first executor, and the
  // outer check must not run it again. The clear empties the registry before the outer check gets
  // there, so nothing more runs.
  const Case cases[] = {
      {"the other list's check", [](Registry& r) { r.UpdateFixFrame(); }, 1, 1},
      {"the same list's check", [](Registry& r) { r.UpdateFrame(); }, 1, 0},
      {"a clear", [](Registry& r) { r.Clear(); }, 0, 0},
  };
  for (const Case& c : cases) {
    Registry registry;
    int firstRuns = 0;
    int fixedRuns = 0;
    bool ready = true;
    registry.Schedule(Exec(firstRuns, ready));
    // Its criteria are always true, so it must stop being eligible before its action is called.
    // Otherwise the same-list case would call itself without end.
    registry.Schedule(std::make_shared<Registry::ConditionalExecutor>([&] { c.inner(registry); },
                                                                      [] { return true; }, Kind::Update));
    registry.Schedule(Exec(fixedRuns, ready, Kind::PhysicsStep));
    registry.Schedule(Exec(fixedRuns, ready, Kind::PhysicsStep));
    registry.UpdateFrame();
    EXPECT_EQ(firstRuns, c.outerFirstRuns) << c.name;
    EXPECT_EQ(fixedRuns, c.fixedRuns * 2) << c.name;
    registry.UpdateFrame();
    EXPECT_EQ(firstRuns, c.outerFirstRuns) << c.name << ": each executor runs at most once";
  }
}

// The utility is reached through a shared instance, so it is reset on both sides of each test. A
// manager registered by an earlier test would otherwise make the first one here count as the
// second.
class ConditionalExecutionManagerTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ConditionalExecutionUtility::ResetForTests();
  }
  void TearDown() override {
    ConditionalExecutionUtility::ResetForTests();
    EngineFixture::TearDown();
  }
};

TEST_F(ConditionalExecutionManagerTest, SecondManagerFailsNamingItsObjectAndOnlyTheFirstDrives) {
  auto* first = engine::GameObject::Create("First")->AddComponent<ConditionalExecutionUtilityManager>();
  // Capture starts after the first manager is made, so the line looked for can only come from
  // adding the second.
  fakes::LogCapture log;
  auto* second = engine::GameObject::Create("Second")->AddComponent<ConditionalExecutionUtilityManager>();
  EXPECT_TRUE(first->IsValid());
  EXPECT_FALSE(second->IsValid());
  bool named = false;
  for (const auto& line : log.Lines()) {
    named = named || line.text.find("Invalid manager containing object name:Second") != std::string::npos;
  }
  EXPECT_TRUE(named);

  int runs = 0;
  bool ready = false;
  // Scheduled on the shared registry and not through either manager, so a run shows that engine
  // frames reach that registry. The first two frames pass with the criteria false.
  ConditionalExecutionUtility::Instance().Registry()->Schedule(Exec(runs, ready));
  Frames(2);
  ready = true;
  Frames(2);
  EXPECT_EQ(runs, 1);
}

}  // namespace
