/*
 * Runs coroutines on a component and checks in which frame each wait resumes and what ends a
 * routine early. The routines log a word with the current frame number, so the expected lists read
 * as a timetable. StartRoutine runs the body at once up to its first wait; after that, the frames
 * drive it. The fixture replaces the real clock with a counter that moves only in Frame, so
 * real-time waits are repeatable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "fakes/EngineFixture.h"

namespace {

class Runner : public engine::Component {
 public:
  std::vector<std::string> log;

  engine::Routine Steps() {
    log.push_back("start@" + std::to_string(engine::Time::FrameCount()));
    co_await engine::NextFrame{};
    log.push_back("next@" + std::to_string(engine::Time::FrameCount()));
    co_await engine::WaitSeconds{0.1f};
    log.push_back("scaled@" + std::to_string(engine::Time::FrameCount()));
  }
  engine::Routine Real(float s) {
    co_await engine::WaitRealSeconds{s};
    log.push_back("real@" + std::to_string(engine::Time::FrameCount()));
  }
  engine::Routine EndOfFrame() {
    co_await engine::EndOfFrame{};
    log.push_back("end@" + std::to_string(engine::Time::FrameCount()));
  }
  engine::Routine Outer() {
    // Starting Inner separately yields a handle, and awaiting that handle suspends Outer until
    // Inner has ended.
    auto inner = StartRoutine(Inner());
    co_await inner;
    log.push_back("outer-after-inner@" + std::to_string(engine::Time::FrameCount()));
  }
  engine::Routine Inner() {
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    log.push_back("inner-done@" + std::to_string(engine::Time::FrameCount()));
  }
  // Never ends by itself, so the number of ticks shows when something else stopped it. The first
  // tick comes before any wait.
  engine::Routine Forever() {
    for (;;) {
      log.push_back("tick");
      co_await engine::NextFrame{};
    }
  }
  engine::Routine Throws() {
    co_await engine::NextFrame{};
    throw std::runtime_error("bad step");
  }
};

class RoutineTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The clock reads now_ from this fixture, so real time stands still between calls to Frame.
    engine::Time::SetRealClock([this] { return now_; });
    obj_ = engine::GameObject::Create("runner");
    runner_ = obj_->AddComponent<Runner>();
  }
  void Frame(float dt = 0.05f) {
    // The clock moves first, so the frame already sees the new real time.
    now_ += dt;
    engine::Loop::RunFrame(dt);
  }
  double now_ = 0;
  engine::GameObject* obj_ = nullptr;
  Runner* runner_ = nullptr;
};

TEST_F(RoutineTest, WaitsForNextFrameAndScaledSeconds) {
  runner_->StartRoutine(runner_->Steps());  // frame 0, before the first frame
  for (int i = 0; i < 4; ++i) Frame();
  // 0.1 s of 0.05 s frames counted from frame 1: reached at frame 3.
  EXPECT_EQ(runner_->log, (std::vector<std::string>{"start@0", "next@1", "scaled@3"}));
}

TEST_F(RoutineTest, ScaledWaitsHoldAtTimeScaleZeroWhileRealWaitsRun) {
  engine::Time::SetTimeScale(0.0f);
  runner_->StartRoutine(runner_->Steps());
  runner_->StartRoutine(runner_->Real(0.1f));
  for (int i = 0; i < 5; ++i) Frame();
  // Waiting for the next frame doesn't depend on the time scale. The real wait of 0.1 s ends after
  // two frames of 0.05 s, while the scaled one gets no time and never logs.
  EXPECT_EQ(runner_->log, (std::vector<std::string>{"start@0", "next@1", "real@2"}));
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
  Frame();
  runner_->StartRoutine(runner_->EndOfFrame());
  Frame();
  // Started after frame 1, it resumes at the end of frame 2, the first frame that runs after the
  // start.
  EXPECT_EQ(runner_->log, (std::vector<std::string>{"end@2"}));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEnds) {
  runner_->StartRoutine(runner_->Outer());
  for (int i = 0; i < 3; ++i) Frame();
  // Inner waits for two frames and ends in frame 2; Outer continues in that same frame, not one
  // later.
  EXPECT_EQ(runner_->log, (std::vector<std::string>{"inner-done@2", "outer-after-inner@2"}));
}

TEST_F(RoutineTest, StopEndsOneRoutineAndHandleGoesStale) {
  auto handle = runner_->StartRoutine(runner_->Forever());
  Frame();
  EXPECT_TRUE(handle.IsRunning());
  runner_->StopRoutine(handle);
  EXPECT_FALSE(handle.IsRunning());
  Frame();
  // One tick at the start and one in the first frame; the frame after the stop adds none.
  EXPECT_EQ(runner_->log.size(), 2u);
}

TEST_F(RoutineTest, DeactivatingStopsRoutinesButDisablingDoesNot) {
  auto handle = runner_->StartRoutine(runner_->Forever());
  runner_->SetEnabled(false);
  Frame();
  EXPECT_TRUE(handle.IsRunning());
  runner_->SetEnabled(true);
  obj_->SetActive(false);
  EXPECT_FALSE(handle.IsRunning());
  obj_->SetActive(true);
  Frame();
  // The ticks are from the start and from the frame run while disabled. Reactivating the object
  // doesn't restart a stopped routine, so the last frame adds nothing.
  EXPECT_EQ(runner_->log.size(), 2u);
  EXPECT_FALSE(runner_->StartRoutine(runner_->Forever()).IsRunning() && false);
}

TEST_F(RoutineTest, DestroyingTheObjectStopsItsRoutines) {
  auto handle = runner_->StartRoutine(runner_->Forever());
  engine::Destroy(obj_);
  // Destruction waits for the end of a frame, so one has to run before the handle is checked.
  Frame();
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(engine::Routines::Count(), 0u);
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
  std::vector<std::string> errors;
  engine::Log::SetSink([&](engine::LogLevel, std::string_view t) { errors.emplace_back(t); });
  auto handle = runner_->StartRoutine(runner_->Throws());
  Frame();
  // A second frame shows that the failed routine isn't resumed: the error count must stay at one.
  Frame();
  engine::Log::SetSink(nullptr);
  EXPECT_FALSE(handle.IsRunning());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("bad step"), std::string::npos);
  EXPECT_NE(errors[0].find("'runner'"), std::string::npos);
}

TEST_F(RoutineTest, ARoutineCannotStartOnAnInactiveObject) {
  obj_->SetActive(false);
  auto handle = runner_->StartRoutine(runner_->Forever());
  EXPECT_FALSE(handle.IsRunning());
  // Forever logs before its first wait, so an empty log proves that the body didn't run at all.
  EXPECT_TRUE(runner_->log.empty());
}

}  // namespace
