// The frame loop. One frame, in this order (the one list the whole game's timing rests on):
//
//   1. scenes     loads and unloads requested earlier complete (SceneManager::ProcessPending)
//   2. input      the input hook polls its source and dispatches pointer, back-key, app-pause
//                 and focus events (app events reach OnAppPaused/OnAppFocus of live components)
//   3. start      OnStart of components enabled since the last flush
//   4. physics    each fixed step due (at most Time::MaxStepsPerFrame):
//                   OnPhysicsStep of live components, then the simulation hook, then the
//                   contact/trigger dispatch hook (the simulation hook does both)
//   5. start      OnStart of components enabled during the fixed steps
//   6. frame      OnFrame of live components (in the order they became live)
//   7. timers, tweens, routines   the frame hooks in registration order (timers, tweens), then
//                 the routines whose waits are over
//   8. late       OnLateFrame of live components
//   9. render     the render hook, with the interpolation fraction between fixed steps
//  10. end       routines waiting for the end of the frame
//  11. destroy   deferred destroys (OnDisabled, OnDestroyed, free)
//
// Components made live during a callback list's pass join that list from the next frame on.
// Every callback runs in a guard that logs an exception with the component's type and object
// name and goes on.
#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace engine {

class Loop {
 public:
  using Hook = std::function<void()>;
  using PhysicsHook = std::function<void(float step)>;
  using FrameHook = std::function<void(float scaledDelta, float unscaledDelta)>;
  using RenderHook = std::function<void(float interpolation)>;

  static void SetInputHook(Hook hook);
  static void SetPhysicsHook(PhysicsHook hook);
  // Frame hooks run in step 7, by order (timers, then tweens, then services) and, within one
  // order, in registration order; returns a token for RemoveFrameHook.
  enum HookOrder { kTimersHook = 0, kTweensHook = 10, kServicesHook = 20 };
  static int AddFrameHook(FrameHook hook, int order = kServicesHook);
  static void RemoveFrameHook(int token);
  static void SetRenderHook(RenderHook hook);

  // Runs one frame of unscaledDelta seconds (clamped to 1/3 s).
  static void RunFrame(float unscaledDelta);

  // App events, for the input hook and the end of a run: broadcast to live components that
  // override them, with the trace line "app paused" or "app resumed". After a pause has been
  // broadcast, the key-value settings store is saved.
  static void BroadcastAppPaused(bool paused);
  // Whether the last app event was a pause and no frame has begun since: pausing again now would
  // tell the components nothing new (the end of a run pauses only when this is false).
  static bool PausedSinceLastFrame();
  static void BroadcastAppFocus(bool focused);

  static void RequestQuit() { quitRequested_ = true; }
  static bool QuitRequested() { return quitRequested_; }

  static void Reset();

 private:
  static inline bool quitRequested_ = false;
  static inline std::int64_t pausedAtFrame_ = -1;  // frame count at the last pause; -1 once resumed
};

// Resets all static engine state (objects, scenes, time, routines, hooks, and every module that
// registered a reset). For tests only.
void ResetEngineForTests();
// Modules with static state register their reset once (e.g. at static initialisation).
void AddEngineReset(std::function<void()> reset);

class Component;
// Logs an exception escaping a callback: "[<type>] exception in <callback> on '<object>': <what>".
void LogCallbackException(const char* callback, const Component* component, std::exception_ptr error);

// Runs fn in the guard used at every callback boundary: an exception is logged and swallowed.
template <class F>
void GuardedCall(const char* callback, const Component* component, F&& fn) {
  try {
    fn();
  } catch (...) {
    LogCallbackException(callback, component, std::current_exception());
  }
}

}  // namespace engine
