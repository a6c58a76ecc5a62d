/*
 * Turns the polled source's events into state that can be queried at any point in the frame.
 * BeginFrame clears the per-frame flags, polls, and applies the whole batch to g_state; the loop
 * hook then dispatches pause and focus events. Handlers therefore see the state as it is after the
 * frame's last event, not as it was at their own event.
 */
#include "engine/input/Input.h"

#include <array>

#include "engine/core/Loop.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Pointer {
  int id = 0;
  // Stays true after the pointer lifts, so its last position can still be read until the slot is
  // reused.
  bool used = false;
  bool held = false;
  glm::vec2 position{0.0f, 0.0f};
};

struct State {
  InputSource* source = nullptr;
  std::span<const InputEvent> events;
  std::array<Pointer, Input::kMaxPointers> pointers{};
  glm::vec2 lastPosition{0.0f, 0.0f};
  bool wentDown = false;
  bool wentUp = false;
  bool back = false;
};

State g_state;

// The slot of `id`. With `create`, takes a free slot, else one whose pointer is up (forgetting
// its last position); nullptr when all are held.
Pointer* Find(int id, bool create) {
  Pointer* free = nullptr;
  Pointer* released = nullptr;
  for (Pointer& p : g_state.pointers) {
    if (p.used && p.id == id) return &p;
    if (!p.used && free == nullptr) free = &p;
    if (p.used && !p.held && released == nullptr) released = &p;
  }
  if (!create) return nullptr;
  // Free slots go first, so released pointers keep their positions as long as possible.
  Pointer* slot = free != nullptr ? free : released;
  if (slot != nullptr) *slot = Pointer{id, true, false, {0.0f, 0.0f}};
  return slot;
}

void Apply(const InputEvent& e) {
  switch (e.type) {
    case InputEventType::PointerDown:
    case InputEventType::PointerDrag:
    case InputEventType::PointerUp: {
      // Set before the slot lookup, so a pointer that finds no slot still moves the shared
      // position and raises the down and up flags.
      g_state.lastPosition = e.position;
      if (e.type == InputEventType::PointerDown) g_state.wentDown = true;
      if (e.type == InputEventType::PointerUp) g_state.wentUp = true;
      if (Pointer* p = Find(e.pointerId, true)) {
        p->position = e.position;
        p->held = e.type != InputEventType::PointerUp;
      }
      break;
    }
    case InputEventType::Back:
      g_state.back = true;
      break;
    case InputEventType::Pause:
    case InputEventType::Resume:
    case InputEventType::FocusLost:
    case InputEventType::FocusGained:
      break;
  }
}

// Runs during static initialization, which registers the reset without any call from elsewhere.
// The comma expression exists to give the variable a value.
const bool g_resetRegistered = (AddEngineReset([] { Input::ResetForTests(); }), true);

void Dispatch(const InputEvent& e) {
  switch (e.type) {
    case InputEventType::Pause:
      Loop::BroadcastAppPaused(true);
      break;
    case InputEventType::Resume:
      Loop::BroadcastAppPaused(false);
      break;
    case InputEventType::FocusLost:
      Loop::BroadcastAppFocus(false);
      break;
    case InputEventType::FocusGained:
      Loop::BroadcastAppFocus(true);
      break;
    default:
      break;
  }
}

}  // namespace

void Input::AttachToLoop() {
  Loop::SetInputHook([] {
    BeginFrame(Time::UnscaledTimeSinceStart());
    // The loop holds its own copy of the span, so a handler that calls SetSource does not cut it
    // short; the old source must outlive the loop.
    for (const InputEvent& e : Events()) Dispatch(e);
  });
}

void Input::SetSource(InputSource* source) {
  g_state.source = source;
  // The span points into the old source's storage, so it must not outlast the switch.
  g_state.events = {};
}

void Input::BeginFrame(double gameTime) {
  g_state.wentDown = false;
  g_state.wentUp = false;
  g_state.back = false;
  g_state.events = g_state.source != nullptr ? g_state.source->Poll(gameTime) : std::span<const InputEvent>{};
  // Held pointers and positions carry over between frames. A down and an up in one batch leave
  // both flags set and the pointer not held.
  for (const InputEvent& e : g_state.events) Apply(e);
}

std::span<const InputEvent> Input::Events() { return g_state.events; }

bool Input::TouchSupported() { return g_state.source != nullptr && g_state.source->TouchSupported(); }

bool Input::PointerHeld() {
  for (const Pointer& p : g_state.pointers) {
    if (p.used && p.held) return true;
  }
  return false;
}

bool Input::PointerHeld(int pointerId) {
  // Looks up without creating, so asking about an unknown id uses no slot.
  const Pointer* p = Find(pointerId, false);
  return p != nullptr && p->held;
}

glm::vec2 Input::PointerPosition() { return g_state.lastPosition; }

glm::vec2 Input::PointerPosition(int pointerId) {
  const Pointer* p = Find(pointerId, false);
  return p != nullptr ? p->position : glm::vec2{0.0f, 0.0f};
}

bool Input::PointerWentDown() { return g_state.wentDown; }
bool Input::PointerWentUp() { return g_state.wentUp; }
bool Input::BackPressed() { return g_state.back; }

void Input::ResetForTests() { g_state = State{}; }

}  // namespace engine
