// The pop-up base: the real-time opening delay, the scale animations, one open and one close
// sound per change of state, and a reopen right after a close.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "screens/Popups/PopupPanel.h"
#include "screens/Popups/PopupsFixture.h"

namespace {

// Adds a counter to the pop-up base and nothing else, so the tests see the base's own behaviour.
// The fixture creates one such pop-up, inactive, and records each state change; the tests then
// call Open and Close and step frames of 1/60 s. Sounds and traces come from the recorders of the
// shared pop-up fixture, which lets a test count them beside the state changes.
class PlainPopup : public vantry::Game::UI::PopupPanel {
 public:
  template <class F>
  static void Describe(F& f) {
    PopupPanel::Describe(f);
  }
  void OnOpenAnimationEnded() override { ++openAnimationsEnded; }
  int openAnimationsEnded = 0;
};

ENGINE_REGISTER_COMPONENT(PlainPopup, "tests.PlainPopup");

class PopupPanelTest : public testing_support::PopupsFixture {
 protected:
  void SetUp() override {
    PopupsFixture::SetUp();
    object = engine::GameObject::Create("Popup", scene);
    popup = object->AddComponent<PlainPopup>();
    // The pop-up starts inactive, like those in the templates, so opening it has to activate the
    // object.
    object->SetActive(false);
    static_cast<void>(popup->OnPanelStateChanged.Subscribe([this](bool open) { states.push_back(open); }));
  }
  engine::GameObject* object = nullptr;
  PlainPopup* popup = nullptr;
  std::vector<bool> states;
};

TEST_F(PopupPanelTest, OpensAfterItsDelayInRealTimeAndScalesIn) {
  // With the time scale at zero, game time stands still, so a delay counted in scaled time would
  // never end.
  engine::Time::SetTimeScale(0.0f);
  popup->Open(0.5f);
  // 20 frames are about 0.33 s, below the 0.5 s delay; the 12 that follow bring it to about 0.53
  // s.
  Step(20);
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_FALSE(object->ActiveSelf());
  Step(12);
  engine::Time::SetTimeScale(1.0f);
  ASSERT_TRUE(popup->IsOpen());
  EXPECT_TRUE(object->ActiveSelf());
  // The scale is still close to its start, which shows that the object was activated at the
  // beginning of the animation.
  EXPECT_LT(object->GetTransform().LocalScale().x, 0.2f);
  StepSeconds(0.7f);
  EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().x, 1.0f);
  EXPECT_EQ(popup->openAnimationsEnded, 1);
  EXPECT_EQ(states, std::vector<bool>{true});
}

TEST_F(PopupPanelTest, OpenTwiceBeforeTheDelayOpensOnce) {
  popup->Open(0.2f);
  // The second request arrives while the first is still waiting, and must not add another sound,
  // state change or trace.
  popup->Open(0.2f);
  StepSeconds(0.5f);
  EXPECT_TRUE(popup->IsOpen());
  EXPECT_EQ(Count(fx, "UINextButton"), 1);
  EXPECT_EQ(states, std::vector<bool>{true});
  EXPECT_EQ(Count(traces, "popup PlainPopup opened"), 1);
}

TEST_F(PopupPanelTest, CloseOnAClosedPopupDoesNothing) {
  popup->Close(true);
  Step(2);
  EXPECT_TRUE(fx.empty());
  EXPECT_TRUE(states.empty());
}

TEST_F(PopupPanelTest, AnimatedCloseScalesOutThenDeactivates) {
  popup->Open(0.0f);
  StepSeconds(1.0f);
  popup->Close(true);
  // The pop-up counts as closed at once, while its object stays active until the scale-out has
  // finished.
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_TRUE(object->ActiveSelf());
  StepSeconds(0.4f);
  EXPECT_FALSE(object->ActiveSelf());
  EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().x, 0.0f);
  EXPECT_EQ(states, (std::vector<bool>{true, false}));
  EXPECT_EQ(Count(fx, "UI_CloseWindow"), 1);
  EXPECT_EQ(Count(traces, "popup PlainPopup closed"), 1);
}

TEST_F(PopupPanelTest, CloseWithoutAnimationDeactivatesAtOnce) {
  popup->Open(0.0f);
  StepSeconds(0.2f);
  popup->Close(false);
  EXPECT_FALSE(object->ActiveSelf());
}

// The close animation of the first showing must not deactivate the second one.
TEST_F(PopupPanelTest, ReopenRightAfterACloseStaysOpen) {
  popup->Open(0.0f);
  StepSeconds(1.0f);
  popup->Close(true);
  // Two frames leave the closing animation unfinished, so the reopening overlaps it. The full
  // second afterwards gives a leftover end callback time to do its damage.
  Step(2);
  popup->Open(0.0f);
  StepSeconds(1.0f);
  EXPECT_TRUE(popup->IsOpen());
  EXPECT_TRUE(object->ActiveSelf());
  EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().x, 1.0f);
  // The reopened pop-up must still close normally.
  popup->Close(true);
  StepSeconds(0.4f);
  EXPECT_FALSE(object->ActiveSelf());
}

}  // namespace
