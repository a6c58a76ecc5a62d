/*
 * Checks how the loop turns frame times into fixed physics steps and how the scaled and unscaled
 * clocks advance. A StepCounter component counts the callbacks while RunFrame is fed chosen frame
 * times, and the totals are compared with each case.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "fakes/EngineFixture.h"

namespace {

class StepCounter : public engine::Component {
 public:
  int steps = 0;
  int frames = 0;
  std::vector<float> stepDeltas;
  void OnPhysicsStep() override {
    ++steps;
    // Records the delta seen inside a step, which must be the fixed one and not that of the frame.
    stepDeltas.push_back(engine::Time::DeltaTime());
  }
  void OnFrame() override { ++frames; }
};

struct StepCase {
  const char* name;
  std::vector<float> frameDeltas;
  float timeScale;
  int steps;
  friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
};
class FixedSteps : public testing_support::EngineFixture, public ::testing::WithParamInterface<StepCase> {};

// Frame callbacks must equal the frames run, even at time scale zero, where no steps happen.
TEST_P(FixedSteps, RunAsManyStepsAsScaledTimeAllows) {
  auto* counter = engine::GameObject::Create("c")->AddComponent<StepCounter>();
  engine::Time::SetTimeScale(GetParam().timeScale);
  for (float dt : GetParam().frameDeltas) engine::Loop::RunFrame(dt);
  EXPECT_EQ(counter->steps, GetParam().steps);
  EXPECT_EQ(counter->frames, static_cast<int>(GetParam().frameDeltas.size()));
  for (float d : counter->stepDeltas) EXPECT_FLOAT_EQ(d, engine::Time::FixedDeltaTime());
}

// Fifty steps in one second mean a step of 0.02 s. Ten frames of 0.005 s add up to 0.05 s, giving
// 2 steps with 0.01 s left over. A 0.3 s frame has room for 15 steps but gets 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedSteps,
    ::testing::Values(StepCase{"SixtyFramesOfOneSecondGiveFiftySteps", std::vector<float>(60, 1.0f / 60), 1.0f, 50},
                      StepCase{"ShortFramesAccumulate", std::vector<float>(10, 0.005f), 1.0f, 2},
                      StepCase{"ALongFrameIsCappedAtEightSteps", {0.3f}, 1.0f, 8},
                      StepCase{"FramesOverAThirdOfASecondAreClamped", {5.0f}, 1.0f, 8},
                      StepCase{"TimeScaleZeroStopsSteps", std::vector<float>(30, 1.0f / 60), 0.0f, 0},
                      StepCase{"HalfSpeedHalvesSteps", std::vector<float>(60, 1.0f / 60), 0.5f, 25}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs without a parameter, so it must not call GetParam(). Two frames of 0.1 s at half speed give
// 0.05 s scaled per frame: 0.1 s in total, against 0.2 s unscaled.
TEST_F(FixedSteps, ScaledAndUnscaledTimeAndFrameCountAdvance) {
  engine::Time::SetTimeScale(0.5f);
  engine::Loop::RunFrame(0.1f);
  engine::Loop::RunFrame(0.1f);
  EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 0.1f);
  EXPECT_NEAR(engine::Time::TimeSinceStart(), 0.1, 1e-6);
  EXPECT_NEAR(engine::Time::UnscaledTimeSinceStart(), 0.2, 1e-6);
  EXPECT_EQ(engine::Time::FrameCount(), 2);
  // A negative scale is stored as zero, so time cannot run backwards.
  engine::Time::SetTimeScale(-1);
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

}  // namespace
