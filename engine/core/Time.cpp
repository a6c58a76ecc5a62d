/*
 * Keeps the engine's frame time in one function-local state that the static Time calls read and
 * write. BeginFrame advances the scaled and unscaled times together, and EnterPhysicsStep switches
 * what DeltaTime reports. Real time runs apart from both, as a clock reading minus an origin.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {

double MonotonicSeconds() {
  using namespace std::chrono;
  static const auto start = steady_clock::now();
  return duration<double>(steady_clock::now() - start).count();
}

struct TimeState {
  float delta = 0.0f;
  float unscaledDelta = 0.0f;
  float scale = 1.0f;
  float fixedDelta = 0.02f;
  int maxSteps = 8;
  double time = 0.0;
  double unscaledTime = 0.0;
  int64_t frame = 0;
  bool inPhysics = false;
  int targetFrameRate = -1;
  Time::RealClock clock;
  double clockOrigin = 0.0;
};

TimeState& T() {
  static TimeState state;
  return state;
}

}  // namespace

// Inside a physics step a positive scale does not change the step length: at scale 0.5 this is
// still the full fixed step, and at scale 0 it is 0.
float Time::DeltaTime() { return T().inPhysics ? T().fixedDelta * (T().scale > 0 ? 1.0f : 0.0f) : T().delta; }
float Time::UnscaledDeltaTime() { return T().unscaledDelta; }
float Time::TimeScale() { return T().scale; }
void Time::SetTimeScale(float scale) { T().scale = std::max(0.0f, scale); }
float Time::FixedDeltaTime() { return T().fixedDelta; }
void Time::SetFixedDeltaTime(float step) { T().fixedDelta = std::max(0.0001f, step); }
int Time::MaxStepsPerFrame() { return T().maxSteps; }
void Time::SetMaxStepsPerFrame(int steps) { T().maxSteps = std::max(1, steps); }
double Time::TimeSinceStart() { return T().time; }
double Time::UnscaledTimeSinceStart() { return T().unscaledTime; }
int64_t Time::FrameCount() { return T().frame; }
bool Time::InPhysicsStep() { return T().inPhysics; }
int Time::TargetFrameRate() { return T().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { T().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1; }

double Time::RealtimeSinceStartup() {
  TimeState& t = T();
  return (t.clock ? t.clock() : MonotonicSeconds()) - t.clockOrigin;
}

void Time::SetRealClock(RealClock clock) {
  TimeState& t = T();
  t.clock = std::move(clock);
  // The new clock's current reading becomes zero, so RealtimeSinceStartup restarts: a clock
  // reading 5.0 here and 7.5 later gives 2.5.
  t.clockOrigin = t.clock ? t.clock() : MonotonicSeconds();
}

void Time::Reset() {
  T() = TimeState();
  T().clockOrigin = MonotonicSeconds();
}

void Time::BeginFrame(float unscaledDelta) {
  TimeState& t = T();
  t.unscaledDelta = unscaledDelta;
  // The scale is sampled here, so changing it later in the frame leaves this delta alone. A frame
  // of 0.1 s at scale 0.5 gives 0.05.
  t.delta = unscaledDelta * t.scale;
  t.time += t.delta;
  t.unscaledTime += unscaledDelta;
  t.frame += 1;
}

void Time::EnterPhysicsStep(bool inside) { T().inPhysics = inside; }

}  // namespace engine
