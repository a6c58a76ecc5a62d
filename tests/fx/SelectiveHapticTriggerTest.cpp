// The haptic throttle: pulses at least 0.03 s apart, one per frame, requests aged 0.1 s dropped,
// and the stored off switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/KeyValueStore.h"
#include "engine/services/Haptics.h"
#include "fakes/EngineFixture.h"
#include "framework/Gameplay/Fx/SelectiveHapticTrigger.h"

namespace {

// The trigger is one shared instance, so it is reset before and after each test to keep one test's
// state out of the next.
class HapticTriggerTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    SelectiveHapticTrigger::ResetForTests();
    // The trigger reads the time from now, so tests move time by assigning to it and never sleep.
    // The clock captures this fixture and must not be called after it is gone.
    trigger().SetClock([this] { return now; });
  }
  void TearDown() override {
    SelectiveHapticTrigger::ResetForTests();
    EngineFixture::TearDown();
  }
  static SelectiveHapticTrigger& trigger() { return SelectiveHapticTrigger::Instance(); }
  // The kinds sent and the times they were sent at.
  std::vector<std::pair<HapticKind, double>> sent;
  double now = 0.0;
};

// A step is a request (at its time) or a frame (UpdateFrame at its time).
struct Step {
  double time;
  bool frame;
  HapticKind kind = HapticKind::ImpactMedium;
};
// label becomes part of the test's name, so it must be unique within the table and hold only
// letters, digits and underscores.
struct ThrottleCase {
  const char* label;
  std::vector<Step> steps;
  std::vector<std::pair<HapticKind, double>> pulses;
};

class HapticThrottle : public HapticTriggerTest, public ::testing::WithParamInterface<ThrottleCase> {};

constexpr HapticKind L = HapticKind::ImpactLight;
constexpr HapticKind M = HapticKind::ImpactMedium;
constexpr HapticKind H = HapticKind::ImpactHeavy;

TEST_P(HapticThrottle, SendsThePulsesTheTimingAllows) {
  trigger().Setup({});
  std::vector<std::pair<HapticKind, double>> pulses;
  for (const Step& step : GetParam().steps) {
    now = step.time;
    // Whatever this step adds to the record from here on is stamped with the step's time, so two
    // pulses in one frame would both show.
    const size_t before = engine::Haptics::Recorded().size();
    if (step.frame) {
      trigger().UpdateFrame();
    } else {
      trigger().Trigger(step.kind);
    }
    for (size_t i = before; i < engine::Haptics::Recorded().size(); ++i) {
      pulses.emplace_back(engine::Haptics::Recorded()[i].kind, now);
    }
  }
  EXPECT_EQ(pulses, GetParam().pulses);
}

// A request goes out at once only when nothing is queued and more than 0.03 s have passed since
// the last pulse; otherwise it waits for a frame. A frame first drops entries aged 0.1 s or more:
// M queued at 1.01 is 0.1 old at 1.11 and lost, but 0.099 old at 1.109 and sent. In the stale case
// the frame at 1.101 drops M (aged 0.101) and sends H (aged 0.051) straight away.
INSTANTIATE_TEST_SUITE_P(
    Timings, HapticThrottle,
    ::testing::Values(
        ThrottleCase{"FirstRequestGoesAtOnce", {{1.0, false, L}}, {{L, 1.0}}},
        ThrottleCase{"SecondInAFrameWaitsForAFrameMoreThanTheSpacingLater",
                     {{1.0, false, L}, {1.0, false, H}, {1.02, true}, {1.03, true}, {1.04, true}, {1.05, true}},
                     {{L, 1.0}, {H, 1.04}}},
        ThrottleCase{"ExactlyTheSpacingIsNotEnoughForARequest",
                     {{1.0, false, L}, {1.03, false, H}, {1.031, true}},
                     {{L, 1.0}, {H, 1.031}}},
        ThrottleCase{"QueuedEntryAgedExactlyTheLatencyIsDropped",
                     {{1.0, false, L}, {1.01, false, M}, {1.11, true}, {1.2, true}},
                     {{L, 1.0}}},
        ThrottleCase{"QueuedEntryJustYoungerThanTheLatencyIsSent",
                     {{1.0, false, L}, {1.01, false, M}, {1.109, true}},
                     {{L, 1.0}, {M, 1.109}}},
        ThrottleCase{"StaleEntriesAreSkippedAndTheNextFreshOneSentInTheSameFrame",
                     {{1.0, false, L}, {1.0, false, M}, {1.05, false, H}, {1.101, true}},
                     {{L, 1.0}, {H, 1.101}}},
        ThrottleCase{"RequestBehindAQueueWaitsEvenWhenTheSpacingHasPassed",
                     {{1.0, false, L}, {1.0, false, M}, {1.5, false, H}, {1.5, true}, {1.6, true}},
                     {{L, 1.0}, {H, 1.5}}},
        ThrottleCase{"AtMostOnePulsePerFrame",
                     {{1.0, false, L}, {1.01, false, M}, {1.02, false, H}, {1.05, true}, {1.05, true}, {1.09, true}},
                     {{L, 1.0}, {M, 1.05}, {H, 1.09}}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(HapticTriggerTest, RequestsBeforeSetupAreIgnored) {
  trigger().Trigger(HapticKind::ImpactHeavy);
  trigger().UpdateFrame();
  EXPECT_TRUE(engine::Haptics::Recorded().empty());
  // An empty queue shows that the request was discarded, not saved up for a later Setup.
  EXPECT_EQ(trigger().QueuedCount(), 0u);
}

TEST_F(HapticTriggerTest, SwitchOffIsStoredIgnoresNewRequestsAndStillSendsTheQueue) {
  trigger().Setup({});
  EXPECT_FALSE(trigger().HapticDisabled()) << "absent key means on";
  now = 1.0;
  trigger().Trigger(L);
  // L goes at once and M, 0 s later, is queued. Switching off leaves M in place, and the frame at
  // 1.05 sends it.
  trigger().Trigger(M);
  trigger().ToggleHaptic();
  // The fallback -1 differs from both stored values, so an absent key cannot pass for on or off.
  EXPECT_EQ(engine::KeyValueStore::GetInt("HapticDisabled", -1), 1);
  trigger().Trigger(H);
  now = 1.05;
  trigger().UpdateFrame();
  now = 1.2;
  trigger().UpdateFrame();
  ASSERT_EQ(engine::Haptics::Recorded().size(), 2u);
  EXPECT_EQ(engine::Haptics::Recorded()[1].kind, M);
  trigger().ToggleHaptic();
  EXPECT_EQ(engine::KeyValueStore::GetInt("HapticDisabled", -1), 0);
}

TEST_F(HapticTriggerTest, StoredSwitchIsReadAtSetup) {
  // Must come before Setup, which reads the key. 2 is not a value the toggles above store, so the
  // reading cannot depend on an exact 1.
  engine::KeyValueStore::SetInt("HapticDisabled", 2);
  trigger().Setup({});
  EXPECT_TRUE(trigger().HapticDisabled());
  trigger().Trigger(L);
  EXPECT_TRUE(engine::Haptics::Recorded().empty());
}

}  // namespace
