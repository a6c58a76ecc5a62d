/*
 * Checks what the static Input class answers after a frame of events, with a fake source in place
 * of a device. Events are pushed into the source, BeginFrame drains it at a given time, and the
 * polling calls and the event list are then read. State such as held and position carries over
 * between frames, while the went-down, went-up and back answers last for one frame. Since Input is
 * shared by the whole process, the fixture resets it before and after each test.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "fakes/FakeInputSource.h"

namespace {

using engine::Input;
using engine::InputEvent;
using T = engine::InputEventType;

class InputTest : public ::testing::Test {
 protected:
  InputTest() {
    Input::ResetForTests();
    // Members are built before the constructor body runs, so the address of the source is already
    // valid here.
    Input::SetSource(&source);
  }
  // The body runs before the members are destroyed, so Input lets go of the source while it still
  // exists.
  ~InputTest() override { Input::ResetForTests(); }

  void Frame(std::initializer_list<InputEvent> events, double time = 0.0) {
    for (const InputEvent& e : events) source.Push(e);
    Input::BeginFrame(time);
  }

  fakes::FakeInputSource source;
};

// The default id of -1 stands for the mouse, and fingers count from 0. The delta and time stay
// zero because these tests do not look at them.
InputEvent Down(float x, float y, int id = -1) { return {T::PointerDown, id, {x, y}, {0, 0}, 0}; }
InputEvent Drag(float x, float y, int id = -1) { return {T::PointerDrag, id, {x, y}, {0, 0}, 0}; }
InputEvent Up(float x, float y, int id = -1) { return {T::PointerUp, id, {x, y}, {0, 0}, 0}; }
InputEvent Key(T type) { return {type, -1, {}, {}, 0}; }

// What polling says after one frame of events.
struct PollCase {
  const char* name;
  std::vector<InputEvent> events;
  bool held, wentDown, wentUp, back;
  // The place of the pointer that was touched last, which need not be one that is still down.
  glm::vec2 position;
};

class InputPolling : public InputTest, public ::testing::WithParamInterface<PollCase> {};

TEST_P(InputPolling, StateAfterAFrame) {
  const PollCase& c = GetParam();
  for (const InputEvent& e : c.events) source.Push(e);
  Input::BeginFrame(0.0);
  EXPECT_EQ(Input::PointerHeld(), c.held);
  EXPECT_EQ(Input::PointerWentDown(), c.wentDown);
  EXPECT_EQ(Input::PointerWentUp(), c.wentUp);
  EXPECT_EQ(Input::BackPressed(), c.back);
  EXPECT_EQ(Input::PointerPosition(), c.position);
  // App events are counted here as well, since they share one list with the pointer events.
  EXPECT_EQ(Input::Events().size(), c.events.size());

  // The "this frame" answers clear on the next frame; held and position remain.
  Input::BeginFrame(1.0 / 60);
  EXPECT_FALSE(Input::PointerWentDown());
  EXPECT_FALSE(Input::PointerWentUp());
  EXPECT_FALSE(Input::BackPressed());
  EXPECT_TRUE(Input::Events().empty());
  EXPECT_EQ(Input::PointerHeld(), c.held);
  EXPECT_EQ(Input::PointerPosition(), c.position);
}

// QuickTapInOneFrame has both edges set although the pointer is no longer held, so a tap shorter
// than a frame is not lost. In OneOfTwoFingersLifts finger 0 keeps held true after finger 1 has
// gone, while the position is that of finger 1 at (9, 9).
INSTANTIATE_TEST_SUITE_P(
    Frames, InputPolling,
    ::testing::Values(PollCase{"Nothing", {}, false, false, false, false, {0, 0}},
                      PollCase{"Down", {Down(10, 20)}, true, true, false, false, {10, 20}},
                      PollCase{"DownAndDrag", {Down(10, 20), Drag(30, 40)}, true, true, false, false, {30, 40}},
                      PollCase{"QuickTapInOneFrame", {Down(10, 20), Up(10, 20)}, false, true, true, false, {10, 20}},
                      PollCase{"Back", {Key(T::Back)}, false, false, false, true, {0, 0}},
                      PollCase{"AppEventsLeaveThePointerAlone",
                               {Key(T::Pause), Key(T::Resume), Key(T::FocusLost), Key(T::FocusGained)},
                               false, false, false, false, {0, 0}},
                      PollCase{"OneOfTwoFingersLifts", {Down(1, 1, 0), Down(9, 9, 1), Up(9, 9, 1)}, true, true, true,
                               false, {9, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, EachPointerIsHeldAndPlacedOnItsOwn) {
  Frame({Down(1, 1, 0), Down(5, 5, 1)});
  // Finger 0 moves to (2, 3) and finger 1 lifts at (6, 6). A lifted pointer keeps its last place,
  // and an id that was never seen, such as 7, reads as (0, 0).
  Frame({Drag(2, 3, 0), Up(6, 6, 1)});
  EXPECT_TRUE(Input::PointerHeld(0));
  EXPECT_FALSE(Input::PointerHeld(1));
  EXPECT_FALSE(Input::PointerHeld(-1));
  EXPECT_EQ(Input::PointerPosition(0), glm::vec2(2, 3));
  EXPECT_EQ(Input::PointerPosition(1), glm::vec2(6, 6));
  EXPECT_EQ(Input::PointerPosition(7), glm::vec2(0, 0));
}

TEST_F(InputTest, ManyFingersOverTimeDoNotRunOutOfSlots) {
  // Each finger goes down and up within its frame, with a fresh id each time. The loop uses three
  // times as many ids as there are slots, so a slot has to become free again after a release for
  // finger 100 to be tracked.
  for (int finger = 0; finger < 3 * Input::kMaxPointers; ++finger) Frame({Down(1, 1, finger), Up(1, 1, finger)});
  Frame({Down(4, 4, 100)});
  EXPECT_TRUE(Input::PointerHeld(100));
  EXPECT_EQ(Input::PointerPosition(100), glm::vec2(4, 4));
}

TEST_F(InputTest, EventsComeInTheirOrderAndTheSourceSeesTheGameTime) {
  // The press lies between two app events, which would show up if events were grouped by kind
  // instead of kept in order.
  Frame({Key(T::Pause), Down(1, 2), Key(T::Resume)}, 2.5);
  EXPECT_EQ(source.lastPollTime, 2.5);
  ASSERT_EQ(Input::Events().size(), 3u);
  EXPECT_EQ(Input::Events()[0].type, T::Pause);
  EXPECT_EQ(Input::Events()[1].type, T::PointerDown);
  EXPECT_EQ(Input::Events()[2].type, T::Resume);
}

TEST_F(InputTest, TouchSupportComesFromTheSource) {
  EXPECT_FALSE(Input::TouchSupported());
  source.SetTouchSupported(true);
  EXPECT_TRUE(Input::TouchSupported());
  // Having no source is a valid state: touch counts as unsupported and a frame passes without
  // events.
  Input::SetSource(nullptr);
  EXPECT_FALSE(Input::TouchSupported());
  Input::BeginFrame(0.0);
  EXPECT_TRUE(Input::Events().empty());
}

}  // namespace
