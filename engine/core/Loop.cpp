/*
 * Runs one frame by calling the scene manager, the lifecycle lists, the installed hooks and the
 * routine scheduler in a fixed sequence. Input, physics and render have one slot each, which a
 * later Set call replaces, while frame hooks form a sorted list. Time that the fixed steps don't
 * use up stays in the accumulator and carries into the next RunFrame.
 */
#include "engine/core/Loop.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Listeners.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"

namespace engine {
namespace {

struct Hooks {
  Loop::Hook input;
  Loop::PhysicsHook physics;
  struct FrameEntry {
    int order;
    int token;
    Loop::FrameHook hook;
  };
  std::vector<FrameEntry> frame;
  int nextToken = 1;
  Loop::RenderHook render;
  double accumulator = 0.0;
};

Hooks& H() {
  static Hooks hooks;
  return hooks;
}

// Built on first call, so a module may register a reset during static initialisation, whatever
// order the source files are initialised in.
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}

constexpr float kMaxFrameDelta = 1.0f / 3.0f;

}  // namespace

void Loop::SetInputHook(Hook hook) { H().input = std::move(hook); }
void Loop::SetPhysicsHook(PhysicsHook hook) { H().physics = std::move(hook); }
int Loop::AddFrameHook(FrameHook hook, int order) {
  const int token = H().nextToken++;
  auto& v = H().frame;
  // upper_bound lands after entries of equal order, which keeps registration order: with orders 0,
  // 10, 20, a new 10 goes just before the 20.
  auto at = std::upper_bound(v.begin(), v.end(), order, [](int o, const auto& e) { return o < e.order; });
  v.insert(at, {order, token, std::move(hook)});
  return token;
}
void Loop::RemoveFrameHook(int token) {
  auto& v = H().frame;
  v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& e) { return e.token == token; }), v.end());
}
void Loop::SetRenderHook(RenderHook hook) { H().render = std::move(hook); }

void Loop::RunFrame(float unscaledDelta) {
  Hooks& h = H();
  const float delta = std::clamp(unscaledDelta, 0.0f, kMaxFrameDelta);
  Time::BeginFrame(delta);

  // 1. scenes
  SceneManager::ProcessPending();
  // 2. input
  if (h.input) h.input();
  // 3. start
  Lifecycle::RunStarts();
  // 4. physics: fixed steps due, capped
  const float step = Time::FixedDeltaTime();
  h.accumulator += static_cast<double>(Time::DeltaTime());
  int steps = 0;
  // With a step of 0.02, an accumulator of 0.05 runs two steps and leaves 0.01, so render gets
  // 0.5. The 1e-7 tolerance lets a value that rounding left just short still count as a step.
  while (h.accumulator >= step - 1e-7 && steps < Time::MaxStepsPerFrame()) {
    h.accumulator -= step;
    ++steps;
    Time::EnterPhysicsStep(true);
    // Components enabled by the previous step get OnStart before their first OnPhysicsStep.
    Lifecycle::RunStarts();
    Lifecycle::RunList(Lifecycle::kPhysicsList, "OnPhysicsStep");
    if (h.physics) h.physics(step);
    Time::EnterPhysicsStep(false);
  }
  // Clears the fraction too, but only if a whole step is still owed at the cap; a smaller
  // remainder is kept.
  if (steps == Time::MaxStepsPerFrame() && h.accumulator >= step) h.accumulator = 0.0;  // drop the backlog
  // 5. start
  Lifecycle::RunStarts();
  // 6. frame
  Lifecycle::RunList(Lifecycle::kFrameList, "OnFrame");
  // 7. timers, tweens, routines
  for (size_t i = 0; i < h.frame.size(); ++i) {
    auto hook = h.frame[i].hook;  // a copy: the hook may remove itself
    GuardedCall("frame hook", nullptr, [&] { hook(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
  }
  Routines::RunFramePhase();
  // 8. late
  Lifecycle::RunList(Lifecycle::kLateList, "OnLateFrame");
  // 9. render
  if (h.render) h.render(static_cast<float>(std::clamp(h.accumulator / step, 0.0, 1.0)));
  // 10. end of frame
  Routines::RunEndOfFramePhase();
  // 11. destroy
  Lifecycle::FlushDestroys();
}

void Loop::BroadcastAppPaused(bool paused) {
  Trace::Line("app", paused ? "paused" : "resumed");
  // The stamp expires by itself: once the frame count moves on, PausedSinceLastFrame answers false
  // without a resume.
  pausedAtFrame_ = paused ? Time::FrameCount() : -1;
  Lifecycle::BroadcastAppPaused(paused);
  // The app may be killed while in the background: keep the key-value settings on disk.
  if (paused) KeyValueStore::Save();
}
bool Loop::PausedSinceLastFrame() { return pausedAtFrame_ >= 0 && pausedAtFrame_ == Time::FrameCount(); }

void Loop::BroadcastAppFocus(bool focused) { Lifecycle::BroadcastAppFocus(focused); }

void Loop::Reset() {
  // Frame hook tokens restart at 1, so one from before the reset must not be used afterwards.
  H() = Hooks();
  quitRequested_ = false;
  pausedAtFrame_ = -1;
}

int NextListenerToken() {
  static int next = 0;
  return ++next;
}

void AddEngineReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

// Scenes go first, while the modules, lifecycle lists and clock that object destruction may use
// still hold their state.
void ResetEngineForTests() {
  SceneManager::Reset();
  for (auto& reset : Resets()) reset();
  Lifecycle::Reset();
  Routines::Reset();
  Loop::Reset();
  Time::Reset();
}

// Rethrowing is how the message is recovered from the exception_ptr. With no component the line
// reads like "[engine] exception in frame hook on '': bad index".
void LogCallbackException(const char* callback, const Component* component, std::exception_ptr error) {
  std::string what = "unknown exception";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  std::string type = component != nullptr ? TypeRegistry::NameOf(typeid(*component)) : std::string("engine");
  std::string object = component != nullptr && component->HasOwner() ? component->Name() : std::string();
  Log::Error("[" + type + "] exception in " + callback + " on '" + object + "': " + what);
}

}  // namespace engine
