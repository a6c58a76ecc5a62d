// Game time. The loop sets it; everything reads it. Inside physics-step callbacks DeltaTime() is
// the fixed step. Real time comes from a replaceable clock (virtual in headless runs: it
// advances by the fixed frame time, so runs are deterministic).
#pragma once
#include <cstdint>
#include <functional>

namespace engine {

class Time {
 public:
  static float DeltaTime();          // scaled; the fixed step inside physics-step callbacks
  static float UnscaledDeltaTime();  // frame delta ignoring the time scale
  static float TimeScale();
  static void SetTimeScale(float scale);  // negative values are clamped to 0
  static float FixedDeltaTime();          // 0.02 s unless settings say otherwise
  static void SetFixedDeltaTime(float step);
  static int MaxStepsPerFrame();          // fixed steps beyond this are dropped (spiral of death)
  static void SetMaxStepsPerFrame(int steps);
  static double TimeSinceStart();          // scaled game time since start
  static double UnscaledTimeSinceStart();
  static double RealtimeSinceStartup();    // from the real-time clock
  static int64_t FrameCount();
  static bool InPhysicsStep();
  // The frames per second a played window aims for; -1 (the default) or 0: the display's pace.
  // Headless and screenshot runs step fixed frames and ignore it.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // The real-time source, in seconds. Default: the monotonic clock.
  using RealClock = std::function<double()>;
  static void SetRealClock(RealClock clock);

  static void Reset();

 private:
  friend class Loop;
  static void BeginFrame(float unscaledDelta);
  static void EnterPhysicsStep(bool inside);
};

}  // namespace engine
