// Pointer inputs fed through the engine's input step and the router: one pointer followed, live
// only during a level, release delivered to the press target, capped drags and the joystick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "fakes/EngineFixture.h"
#include "fakes/FakeInputSource.h"
#include "framework/Input/DragInput.h"
#include "framework/Input/FloatingJoystickInput.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/Player/PlayerEntity.h"
#include "framework/Input/TapInput.h"
#include "framework/UI/Joystick/FloatingJoystick.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace Commons::Input;
using vantry::ProjectInitializer::UI::Joystick::FloatingJoystick;

// The rider stand-in: records every handler call.
class RecordingHandler : public engine::Component,
                         public ITapInputHandler,
                         public IDragInputHandler,
                         public IJoystickInputHandler {
 public:
  void HandleInputDeactivated() override { calls.push_back("deactivated"); }
  // Just the whole-number part of x is recorded, enough to tell taps apart.
  void HandleTap(glm::vec2 p) override { calls.push_back("tap " + std::to_string(int(p.x))); }
  void HandleDragStart(glm::vec3, glm::vec2) override { calls.push_back("dragStart"); }
  // Drag and joystick values go to their own lists, so calls holds just the discrete events and
  // can be compared as a whole.
  void HandleDragInput(glm::vec3 d) override { drags.push_back(d); }
  void HandleDragStop() override { calls.push_back("dragStop"); }
  void HandleJoystickStart() override { calls.push_back("joyStart"); }
  void HandleJoystickInput(glm::vec3 v) override { joystick.push_back(v); }
  void HandleJoystickLift() override { calls.push_back("joyLift"); }

  std::vector<std::string> calls;
  std::vector<glm::vec3> drags;
  std::vector<glm::vec3> joystick;
};

// The delta is not filled in, so the steps that the drag test expects have to come from the
// positions.
engine::InputEvent Pointer(engine::InputEventType type, int id, float x, float y = 0.0f) {
  engine::InputEvent e;
  e.type = type;
  e.pointerId = id;
  e.position = {x, y};
  return e;
}
constexpr auto Down = engine::InputEventType::PointerDown;
constexpr auto Drag = engine::InputEventType::PointerDrag;
constexpr auto Up = engine::InputEventType::PointerUp;

class PointerInputTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Input::SetSource(&source);
    engine::Input::AttachToLoop();
    engine::GameObject* player = engine::GameObject::Create("Rider");
    // No test hands the handler to an input directly. The object tagged Player is ready before the
    // first input is made.
    player->SetTag("Player");
    handler = player->AddComponent<RecordingHandler>();
  }
  void TearDown() override {
    // The source is a member of the fixture, so the engine is told to drop it before the rest is
    // torn down.
    engine::Input::SetSource(nullptr);
    EngineFixture::TearDown();
  }
  // Each call makes a further input on a new object. A test that calls it in a loop has to switch
  // off or destroy the earlier one, or both would react to the same press.
  template <class T>
  T* MakeInput() {
    return engine::GameObject::Create("Input")->AddComponent<T>();
  }
  // The events of one call arrive together in a single frame, so a press and its release in one
  // list make a tap within that frame. A test that needs time between them calls this twice.
  void Send(std::vector<engine::InputEvent> events) {
    for (const auto& e : events) source.Push(e);
    Frames(1);
  }

  fakes::FakeInputSource source;
  RecordingHandler* handler = nullptr;
};

TEST_F(PointerInputTest, TapsCountOnlyTheExpectedPointerWhileALevelRuns) {
  struct Case {
    bool touch;
    int pointer;
    bool live;
    bool tapped;
  };
  // Without touch support the expected pointer is the mouse, -1; with it, finger 0. The last case
  // has the right pointer but raises no level start, and its input was created after the earlier
  // ones were raised, so it stays idle.
  for (const Case c : {Case{false, -1, true, true}, Case{false, 0, true, false}, Case{true, 0, true, true},
                       Case{true, 1, true, false}, Case{true, 0, false, false}}) {
    source.SetTouchSupported(c.touch);
    TapInput* input = MakeInput<TapInput>();
    if (c.live) vantry::Commons::Levels::LevelEvents::OnLevelStarted.Raise(1);
    handler->calls.clear();
    Send({Pointer(Down, c.pointer, 7), Pointer(Up, c.pointer, 7)});
    EXPECT_EQ(handler->calls.size(), c.tapped ? 1u : 0u) << "touch " << c.touch << " pointer " << c.pointer;
    // A disabled input cannot answer the presses of the next case and spoil its count.
    input->SetEnabled(false);
  }
}

TEST_F(PointerInputTest, InputStopsWhenTheRiderEndsTheLevelAndTellsTheHandler) {
  MakeInput<TapInput>();
  vantry::Commons::Levels::LevelEvents::OnLevelStarted.Raise(3);
  vantry::Commons::Player::PlayerEntity::OnPlayerFailedLevel.Raise();
  // The press comes after the failed level, so a single entry in calls proves both that the
  // handler was told and that the tap was dropped.
  Send({Pointer(Down, -1, 1)});
  EXPECT_EQ(handler->calls, std::vector<std::string>{"deactivated"});
}

TEST_F(PointerInputTest, LevelEndWithoutAHandlerOnThePlayerIsHarmless) {
  // From here on handler points at a destroyed component, so the rest of the test reads the input
  // alone.
  engine::DestroyImmediate(&handler->GetGameObject());
  TapInput* input = MakeInput<TapInput>();
  vantry::Commons::Levels::LevelEvents::OnLevelStarted.Raise(1);
  EXPECT_NO_THROW(vantry::Commons::Player::PlayerEntity::OnPlayerCompletedLevel.Raise());
  EXPECT_FALSE(input->Active());
}

TEST_F(PointerInputTest, ReleaseOfATouchBegunBeforeTheLevelIsDeliveredToThePressTarget) {
  DragInput* input = MakeInput<DragInput>();
  // No level is running yet, so the press gives no dragStart, but the input is still remembered as
  // its target. The release after the level start then arrives there and gives a dragStop on its
  // own.
  Send({Pointer(Down, -1, 0)});
  vantry::Commons::Levels::LevelEvents::OnLevelStarted.Raise(1);
  Send({Pointer(Up, -1, 500)});
  EXPECT_EQ(handler->calls, std::vector<std::string>{"dragStop"});
  EXPECT_TRUE(input->Active());
}

TEST_F(PointerInputTest, AnInputSwitchedOffMidPressHearsNeitherItsDragsNorItsRelease) {
  struct Case {
    const char* name;
    void (*switchOff)(DragInput&);
  };
  // The two ways to switch off differ: one disables the component, the other its whole object.
  // Both have to cut off a press that is already under way.
  const Case cases[] = {
      {"component disabled", [](DragInput& input) { input.SetEnabled(false); }},
      {"object deactivated", [](DragInput& input) { input.GetGameObject().SetActive(false); }},
  };
  for (const Case& c : cases) {
    DragInput* input = MakeInput<DragInput>();
    vantry::Commons::Levels::LevelEvents::OnLevelStarted.Raise(1);
    // Emptied after the level start and before the press, so what is checked below belongs to this
    // case alone.
    handler->calls.clear();
    handler->drags.clear();
    Send({Pointer(Down, -1, 0)});
    c.switchOff(*input);
    Send({Pointer(Drag, -1, 0.2f), Pointer(Up, -1, 0.2f)});
    EXPECT_EQ(handler->calls, std::vector<std::string>{"dragStart"}) << c.name;
    EXPECT_TRUE(handler->drags.empty()) << c.name;
    // The object is removed in either case, so the next round starts with a single input.
    engine::DestroyImmediate(&input->GetGameObject());
  }
}

TEST_F(PointerInputTest, DragStepsAreCappedToTheMaximumInTheSameDirection) {
  MakeInput<DragInput>();
  vantry::Commons::Levels::LevelEvents::OnLevelStarted.Raise(1);
  // The first step is 0.3 long and stays below the cap. The second goes from (0.3, 0) to (3.3, 4),
  // a step of (3, 4) with length 5, which is cut to 0.5 and becomes (0.3, 0.4). The ratio of 3 to
  // 4 shows that the direction survived.
  Send({Pointer(Down, -1, 0), Pointer(Drag, -1, 0.3f), Pointer(Drag, -1, 3.3f, 4.0f), Pointer(Up, -1, 3.3f, 4.0f)});
  ASSERT_EQ(handler->drags.size(), 2u);
  EXPECT_NEAR(handler->drags[0].x, 0.3f, 1e-6f) << "a short step passes unchanged";
  EXPECT_NEAR(glm::length(handler->drags[1]), 0.5f, 1e-6f);
  EXPECT_NEAR(handler->drags[1].x / handler->drags[1].y, 3.0f / 4.0f, 1e-5f);
  EXPECT_EQ(handler->calls, (std::vector<std::string>{"dragStart", "dragStop"}));
}

// A joystick with its knob on a canvas drawn at half its reference size (one canvas unit is half
// a pixel), so the knob's travel of 100 units is 50 pixels on screen.
class JoystickTest : public PointerInputTest {
 protected:
  // The order matters: the input has its tag and the joystick its range, stick and input tag
  // before Initialize runs. The level starts last, when the input exists to hear it.
  void SetUp() override {
    PointerInputTest::SetUp();
    input = MakeInput<FloatingJoystickInput>();
    input->GetGameObject().SetTag("JoystickInput");
    engine::Canvas::SetScreenSize({540, 960});
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    engine::GameObject* base = engine::GameObject::CreateChild(*canvas, "Joystick");
    auto* baseRect = base->AddComponent<engine::RectTransform>();
    baseRect->anchorMin = baseRect->anchorMax = glm::vec2(1.0f, 0.0f);  // away from the touches: it must still land on them
    knob = engine::GameObject::CreateChild(*base, "Knob")->AddComponent<engine::RectTransform>();
    // The knob starts off centre on purpose, so the check that a press centres it cannot pass by
    // chance.
    knob->anchoredPosition = {30.0f, 30.0f};
    joystick = base->AddComponent<FloatingJoystick>();
    joystick->inputTag = "JoystickInput";
    joystick->movementRange = 100.0f;
    joystick->stick = knob;
    joystick->Initialize();
    vantry::Commons::Levels::LevelEvents::OnLevelStarted.Raise(1);
  }
  // Drops the depth, leaving the two coordinates that can be compared with a pointer position.
  glm::vec2 OnScreen(const engine::RectTransform& rect) const { return glm::vec2(rect.Position()); }

  FloatingJoystickInput* input = nullptr;
  FloatingJoystick* joystick = nullptr;
  engine::RectTransform* knob = nullptr;
};

TEST_F(JoystickTest, ValueGrowsLinearlyToOneAtTheRangeAndTheKnobStaysOnItsCircle) {
  EXPECT_FALSE(joystick->GetGameObject().ActiveSelf());
  Send({Pointer(Down, -1, 200, 200)});
  EXPECT_TRUE(joystick->GetGameObject().ActiveSelf());
  // Read after the press, because the joystick moves to the finger and was anchored in another
  // corner before.
  const glm::vec2 centre = OnScreen(*joystick->GetGameObject().GetComponent<engine::RectTransform>());
  EXPECT_NEAR(glm::distance(centre, glm::vec2(200, 200)), 0.0f, 1e-3f) << "the joystick sits under the finger";
  EXPECT_NEAR(glm::distance(OnScreen(*knob), centre), 0.0f, 1e-3f) << "with its knob centred";
  struct Step {
    float x;
    float y;
    float length;
    glm::vec2 knobOnScreen;
  };
  // Values are measured from the press at (200, 200), not from the previous step. A move of 25
  // pixels out of 50 gives 0.5, and 50 gives 1. At (200, 500) the finger is 300 pixels away, so
  // the value stays 1 and the knob stops at (200, 250). At (100, 200) it stops 50 pixels to the
  // left, at (150, 200).
  for (const Step s : {Step{200, 200, 0.0f, {200, 200}}, Step{225, 200, 0.5f, {225, 200}},
                       Step{200, 250, 1.0f, {200, 250}}, Step{200, 500, 1.0f, {200, 250}},
                       Step{100, 200, 1.0f, {150, 200}}}) {
    Send({Pointer(Drag, -1, s.x, s.y)});
    // This has to end the test on failure, since back() on an empty vector is undefined.
    ASSERT_FALSE(handler->joystick.empty());
    EXPECT_NEAR(glm::length(handler->joystick.back()), s.length, 1e-5f) << s.x << "," << s.y;
    EXPECT_NEAR(glm::distance(OnScreen(*knob), s.knobOnScreen), 0.0f, 1e-3f) << s.x << "," << s.y;
  }
  Send({Pointer(Up, -1, 200, 600)});
  EXPECT_FALSE(joystick->GetGameObject().ActiveSelf());
  EXPECT_EQ(handler->calls, (std::vector<std::string>{"joyStart", "joyLift"}));
}

TEST_F(JoystickTest, LevelEndWhileHeldHidesTheVisualWithoutALift) {
  Send({Pointer(Down, -1, 10, 10)});
  vantry::Commons::Player::PlayerEntity::OnPlayerCompletedLevel.Raise();
  // No release is sent: the pointer is still down when the level ends. The visual has to go by
  // itself, and calls shows deactivated in place of joyLift.
  Frames(2);
  EXPECT_FALSE(joystick->GetGameObject().ActiveSelf());
  EXPECT_FALSE(input->JoystickStarted());
  EXPECT_EQ(handler->calls, (std::vector<std::string>{"joyStart", "deactivated"}));
}

TEST_F(PointerInputTest, APressOnAUiElementInFrontDoesNotReachTheGameInput) {
  engine::Canvas::SetScreenSize({1080, 1920});
  // The other tests of this fixture run without an event system. Here it is needed for the press
  // to be checked against the UI first.
  engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* button = engine::GameObject::CreateChild(*canvas, "Button");
  auto* rect = button->AddComponent<engine::RectTransform>();
  // With anchors and pivot at the lower left corner and no scaler on the canvas, the button covers
  // 0 to 100 on both axes. The first tap at (50, 50) lands inside it and the second at (500, 900)
  // well outside.
  rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
  rect->pivot = glm::vec2(0.0f);
  rect->anchoredPosition = {0, 0};
  rect->sizeDelta = {100, 100};
  // The button has no click handler. Its image is enough to take the press away from the game.
  button->AddComponent<engine::Image>();
  MakeInput<TapInput>();
  vantry::Commons::Levels::LevelEvents::OnLevelStarted.Raise(1);
  Frames(1);  // lay the UI out
  Send({Pointer(Down, -1, 50, 50), Pointer(Up, -1, 50, 50)});
  EXPECT_TRUE(handler->calls.empty()) << "the button took the press";
  Send({Pointer(Down, -1, 500, 900), Pointer(Up, -1, 500, 900)});
  EXPECT_EQ(handler->calls.size(), 1u) << "outside the button the tap reaches the game";
}

}  // namespace
