/*
 * Checks that timed app events and presses from an input script reach components through the
 * engine loop on the frame they are due. The script is parsed into a source, the input step polls
 * it each frame, and a listener writes what it hears into a shared list. The test empties that
 * list before each frame, so every entry can be tagged with its frame number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/Trace.h"
#include "engine/reflect/TypeRegistry.h"
#include "fakes/EngineFixture.h"

namespace {

// The list is global because the engine creates the listener and the test keeps no pointer to it.
// SetUp empties it for each test.
std::vector<std::string> g_calls;

class AppListener : public engine::Component {
 public:
  void OnAppPaused(bool paused) override { g_calls.push_back(paused ? "paused" : "resumed"); }
  void OnAppFocus(bool focused) override { g_calls.push_back(focused ? "focus" : "no focus"); }
  void OnFrame() override {
    // Polling from OnFrame shows that the input step has already run when components get their
    // frame.
    if (engine::Input::PointerWentDown()) g_calls.push_back("down seen in frame");
  }
};
ENGINE_REGISTER_COMPONENT(AppListener, "tests.AppListener");

class InputLoopTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    g_calls.clear();
    engine::Trace::SetEnabled(true);
    // The sink captures the fixture, so TearDown has to remove it before the fixture is destroyed.
    engine::Trace::SetSink([this](std::string_view c, std::string_view t) { trace.push_back(std::string(c) + " " + std::string(t)); });
  }
  void TearDown() override {
    engine::Trace::SetSink(nullptr);
    engine::Trace::SetEnabled(false);
    EngineFixture::TearDown();
  }
  std::vector<std::string> trace;
};

// Runs 1/60 s frames and notes, per frame, what reached the listener.
TEST_F(InputLoopTest, ScriptedAppEventsReachComponentsOnTheirFrame) {
  engine::GameObject::Create("listener")->AddComponent<AppListener>();
  auto source = engine::ScriptedInputSource::Parse(
      "0.50 pause\n0.60 resume\n1.0 focus off\n1.0 focus on\n1.5 tap 10 10\n", "loop.input");
  engine::Input::SetSource(&source);
  engine::Input::AttachToLoop();

  std::vector<std::string> byFrame;
  for (int frame = 1; frame <= 100; ++frame) {
    g_calls.clear();
    Frames(1);
    for (const std::string& call : g_calls) byFrame.push_back(std::to_string(frame) + " " + call);
  }
  // At 60 frames a second 0.50 s is frame 30, 0.60 s is frame 36 and 1.5 s is frame 90. Both focus
  // lines fall on frame 60 and keep their script order.
  EXPECT_EQ(byFrame, (std::vector<std::string>{"30 paused", "36 resumed", "60 no focus", "60 focus",
                                               "90 down seen in frame"}));
  EXPECT_EQ(trace, (std::vector<std::string>{"app paused", "app resumed"}));
}

}  // namespace
