/*
 * Checks what the haptics service keeps of each pulse played: its kind, the real-clock time and a
 * trace line. The fixture replaces the clock with a number the tests set by hand and collects the
 * trace lines in a list, so both can be compared exactly. The record is static, so it is emptied
 * before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/platform/Trace.h"
#include "engine/services/Haptics.h"

namespace {

using engine::HapticKind;
using engine::Haptics;

class HapticsRecorder : public ::testing::Test {
 protected:
  void SetUp() override {
    Haptics::ClearRecorded();
    engine::Time::SetRealClock([this] { return now_; });
    engine::Trace::SetEnabled(true);
    engine::Trace::SetSink([this](std::string_view category, std::string_view text) {
      lines_.emplace_back(std::string(category), std::string(text));
    });
  }
  void TearDown() override {
    // The sink captures this, so it is removed before the fixture goes away.
    engine::Trace::SetSink(nullptr);
    engine::Trace::SetEnabled(false);
    engine::ResetEngineForTests();
  }
  double now_ = 0.0;
  std::vector<std::pair<std::string, std::string>> lines_;
};

TEST_F(HapticsRecorder, RecordsEachPulseWithItsKindAndTimeAndTracesIt) {
  now_ = 1.5;
  Haptics::Play(HapticKind::ImpactHeavy);
  now_ = 2.25;
  Haptics::Play(HapticKind::ImpactLight);
  const auto& pulses = Haptics::Recorded();
  ASSERT_EQ(pulses.size(), 2u);
  EXPECT_EQ(pulses[0].kind, HapticKind::ImpactHeavy);
  EXPECT_EQ(pulses[0].time, 1.5);
  EXPECT_EQ(pulses[1].kind, HapticKind::ImpactLight);
  EXPECT_EQ(pulses[1].time, 2.25);
  const std::vector<std::pair<std::string, std::string>> expected = {{"haptic", "ImpactHeavy"},
                                                                     {"haptic", "ImpactLight"}};
  EXPECT_EQ(lines_, expected);
}

TEST_F(HapticsRecorder, KeepsOnlyTheMostRecentPulses) {
  // Plays three pulses more than the limit, at times 0, 1, 2 and so on. The three oldest must drop
  // out, which leaves time 3 in front and kRecordLimit + 2 at the back.
  for (std::size_t i = 0; i < Haptics::kRecordLimit + 3; ++i) {
    now_ = static_cast<double>(i);
    Haptics::Play(HapticKind::ImpactMedium);
  }
  ASSERT_EQ(Haptics::Recorded().size(), Haptics::kRecordLimit);
  EXPECT_EQ(Haptics::Recorded().front().time, 3.0);
  EXPECT_EQ(Haptics::Recorded().back().time, static_cast<double>(Haptics::kRecordLimit + 2));
}

}  // namespace
