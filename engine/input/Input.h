// Input state for polling (pointer held, position, went down/up this frame, back key) and the
// frame's event queue. Once per frame, in the loop's input step, BeginFrame polls the source;
// then the frame's Events() go to their receivers (pause/focus to components, pointer events to
// the UI). AttachToLoop wires both into the loop.
#pragma once
#include <glm/vec2.hpp>
#include <span>

#include "engine/input/InputSource.h"

namespace engine {

class Input {
 public:
  // Pointers followed at once; further simultaneous touches are ignored for polling (their
  // events still reach Events()).
  static constexpr int kMaxPointers = 10;

  // Installs the source the loop polls; the caller keeps it alive. nullptr: no input at all.
  static void SetSource(InputSource* source);

  // The loop, first thing in a frame: clears the "this frame" flags, polls the source with
  // the game time and applies the due events in order. Allocates nothing.
  static void BeginFrame(double gameTime);

  // This frame's events in the order they happened; valid until the next BeginFrame.
  static std::span<const InputEvent> Events();

  static bool TouchSupported();
  // Whether any pointer / pointer `pointerId` is down now.
  static bool PointerHeld();
  static bool PointerHeld(int pointerId);
  // The last position of the pointer that moved last (bottom-left origin, pixels), and of one
  // pointer; (0, 0) for a pointer never seen.
  static glm::vec2 PointerPosition();
  static glm::vec2 PointerPosition(int pointerId);
  // Whether a pointer went down / up during this frame (both can be true for a quick tap).
  static bool PointerWentDown();
  static bool PointerWentUp();
  // Whether the back key was pressed during this frame.
  static bool BackPressed();

  // Makes the loop's input step call BeginFrame with Time::UnscaledTimeSinceStart(), then, in
  // event order: Pause/Resume go to Loop::BroadcastAppPaused(true/false) (OnAppPaused of live
  // components, the trace lines "app paused"/"app resumed"); FocusLost/FocusGained call
  // OnAppFocus(false/true).
  // Handlers run inside the input step, so they may do whatever a frame callback may. Pointer
  // events and the back key are left to their readers (the UI, polling).
  static void AttachToLoop();

  // Tests (also part of ResetEngineForTests): no source, nothing held, no events.
  static void ResetForTests();
};

}  // namespace engine
