// Contact and trigger events as tables of scripted steps: what the world is made to do before a
// step, and the exact events that step must dispatch, in order.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/World.h"
#include "engine/platform/Log.h"
#include "fakes/PhysicsDescs.h"
#include "fakes/RecordingContactListener.h"

namespace {

using namespace engine;
using namespace engine::physics;
using palomir::testing::BodyAt;
using palomir::testing::Desc;

// Checks the exact content and order of the events that World::Step hands to its listener, working
// on the world directly without game objects. EventWorld sets up one fixed scene, and each case is
// a script of steps that change it, advance it by 0.02 s and compare the recorded lines. Handlers
// that disable, destroy, throw or step again run through the listener's hook, in the middle of a
// dispatch.
enum Layer { kDefault = 0, kPlayer = 1, kRail = 2, kInactiveRail = 3, kPickup = 4, kStick = 5 };

// The rider (a stick capsule on a child and a root trigger), two rails it can touch at z 0..5
// and 3..15, and two coins far above.
struct EventWorld {
  World world;
  palomir::testing::RecordingContactListener events;
  BodyId rider;
  ColliderId stick, root, railA, railB, coin, coin2;

  EventWorld() {
    // With this pair and the next off, the stick never meets a coin, so coin events come from root
    // alone and read "coin/root".
    world.Layers().SetCollides(kStick, kInactiveRail, false);
    world.Layers().SetCollides(kStick, kPickup, false);
    world.SetListener(&events);
    rider = world.CreateBody(BodyAt(1, {0, 0, 0}));
    stick = world.CreateCapsule(Desc(2, rider, {}, kStick), 0.2f, 5, 0);
    root = world.CreateSphere(Desc(3, rider, {}, kPlayer, true), 0.15f);  // clear of the rails
    // Box tops 0.005 below the capsule: touching.
    railA = world.CreateBox(Desc(10, {}, {{0, -0.705f, 0}, {1, 0, 0, 0}}, kRail), {2.4f, 0.5f, 5});
    // Centre 9 and half length 6 give z 3 to 15, while railA ends at 0 + 5 = 5. A rider at z = 4
    // touches both, at z = 10 only railB.
    railB = world.CreateBox(Desc(11, {}, {{0, -0.705f, 9}, {1, 0, 0, 0}}, kRail), {2.4f, 0.5f, 6});
    coin = world.CreateSphere(Desc(20, {}, {{0, 3, 10}, {1, 0, 0, 0}}, kPickup, true), 0.5f);
    coin2 = world.CreateSphere(Desc(21, {}, {{0, 3, 10}, {1, 0, 0, 0}}, kPickup, true), 0.5f);
    events.names = {{2, "stick"}, {3, "root"}, {10, "railA"}, {11, "railB"}, {20, "coin"}, {21, "coin2"}};
  }
  void MoveRiderTo(float y, float z) { world.SetBodyPosition(rider, {0, y, z}); }
};

struct ScriptedStep {
  // Called without a check, so it must not be empty; a step with nothing to do uses Nothing.
  std::function<void(EventWorld&)> before;
  std::vector<std::string> expected;
};

struct EventCase {
  // Becomes part of the GoogleTest name, so it may hold only letters, digits and underscores and
  // must be unique.
  const char* name;
  std::vector<ScriptedStep> steps;
};

void Nothing(EventWorld&) {}

// Expected lines put contacts before triggers, ends before stays, and stays before begins or
// enters. Switching off a collider or its owner drops its pairs with no end or exit, whereas a
// move or a change of layer or body kind reports the end.
std::vector<EventCase> EventCases() {
  return {
      {"ContactBeginsStaysAndEndsOncePerStep",
       {{Nothing, {"begin railA"}},
        {Nothing, {"stay railA"}},
        {[](EventWorld& w) { w.MoveRiderTo(2, 0); }, {"end railA"}},
        {Nothing, {}}}},
      {"EndsComeBeforeStaysAndStaysBeforeBegins",
       {{Nothing, {"begin railA"}},
        {[](EventWorld& w) { w.MoveRiderTo(0, 4); }, {"stay railA", "begin railB"}},
        {[](EventWorld& w) { w.MoveRiderTo(0, 10); }, {"end railA", "stay railB"}}}},
      {"ALayerSwitchFiltersAtOnceAndEndsThePair",
       {{Nothing, {"begin railA"}},
        {[](EventWorld& w) { w.world.SetLayer(w.railA, kInactiveRail); }, {"end railA"}},
        {Nothing, {}},
        {[](EventWorld& w) { w.world.SetLayer(w.railA, kRail); }, {"begin railA"}}}},
      {"AKinematicBodyGetsNoContactsWithStaticsButStillEntersTriggers",
       {{[](EventWorld& w) { w.world.SetKinematic(w.rider, true); }, {}},
        {[](EventWorld& w) { w.MoveRiderTo(3, 10); }, {"enter coin/root", "enter coin2/root"}},
        {[](EventWorld& w) {
           w.MoveRiderTo(0, 0);
           w.world.SetKinematic(w.rider, false);
         },
         {"begin railA", "exit coin/root", "exit coin2/root"}},
        {[](EventWorld& w) { w.world.SetKinematic(w.rider, true); }, {"end railA"}}}},
      {"ATriggerReEnabledWhileOverlappingIsEnteredAgain",
       {{[](EventWorld& w) { w.MoveRiderTo(3, 10); }, {"enter coin/root", "enter coin2/root"}},
        {Nothing, {"stay-in coin/root", "stay-in coin2/root"}},
        {[](EventWorld& w) { w.world.SetEnabled(w.coin, false); }, {"stay-in coin2/root"}},
        {[](EventWorld& w) { w.world.SetEnabled(w.coin, true); }, {"stay-in coin2/root", "enter coin/root"}}}},
      {"DisablingAndReEnablingBetweenStepsGivesANewEnterNotAStay",
       {{[](EventWorld& w) { w.MoveRiderTo(3, 10); }, {"enter coin/root", "enter coin2/root"}},
        {[](EventWorld& w) {
           // Both calls fall before the next step, which sees the coin enabled as before, yet the
           // overlap counts as new. It also moves behind coin2, since stays precede enters.
           w.world.SetEnabled(w.coin, false);
           w.world.SetEnabled(w.coin, true);
         },
         {"stay-in coin2/root", "enter coin/root"}}}},
      {"AnInactiveOwnerTakesItsColliderOutLikeDisabling",
       {{[](EventWorld& w) { w.MoveRiderTo(3, 10); }, {"enter coin/root", "enter coin2/root"}},
        {[](EventWorld& w) { w.world.SetColliderOwnerActive(w.coin2, false); }, {"stay-in coin/root"}},
        {[](EventWorld& w) { w.world.SetColliderOwnerActive(w.coin2, true); },
         {"stay-in coin/root", "enter coin2/root"}}}},
      {"AnInactiveBodyOwnerSilencesAllItsColliders",
       {{Nothing, {"begin railA"}},
        {[](EventWorld& w) { w.world.SetBodyOwnerActive(w.rider, false); }, {}},
        {[](EventWorld& w) { w.world.SetBodyOwnerActive(w.rider, true); }, {"begin railA"}}}},
      {"ContactsAreDispatchedBeforeTriggers",
       {{[](EventWorld& w) { w.world.SetColliderPose(w.coin, {{0, 0, 0}, {1, 0, 0, 0}}); },
         {"begin railA", "enter coin/root"}},
        {[](EventWorld& w) { w.MoveRiderTo(0, 10); }, {"end railA", "begin railB", "exit coin/root"}}}},
      {"ACollidersDisabledInAHandlerLosesItsQueuedEvents",
       {{[](EventWorld& w) {
           w.MoveRiderTo(3, 10);
           w.events.hook = [&w](const std::string& line) {
             // Runs while coin2's enter is still waiting. The hook stays set for the next step,
             // but the line is then "stay-in coin/root", so it does nothing.
             if (line == "enter coin/root") w.world.SetEnabled(w.coin2, false);
           };
         },
         {"enter coin/root"}},
        {Nothing, {"stay-in coin/root"}}}},
      {"AColliderDestroyedInAHandlerLosesItsQueuedEvents",
       {{[](EventWorld& w) {
           w.MoveRiderTo(3, 10);
           w.events.hook = [&w](const std::string& line) {
             // The waiting event now refers to a collider that no longer exists, so it must be
             // dropped and not handed to the listener.
             if (line == "enter coin/root") w.world.DestroyCollider(w.coin2);
           };
         },
         {"enter coin/root"}},
        {Nothing, {"stay-in coin/root"}}}},
      {"DeactivatingTheRiderInAHandlerDropsItsOtherEvents",
       {{[](EventWorld& w) {
           // Puts the coin on the rider's root, so one step holds a contact and a trigger. The
           // contact comes first, and its handler takes the rider away before the enter gets its
           // turn.
           w.world.SetColliderPose(w.coin, {{0, 0, 0}, {1, 0, 0, 0}});
           w.events.hook = [&w](const std::string& line) {
             if (line == "begin railA") w.world.SetBodyOwnerActive(w.rider, false);
           };
         },
         {"begin railA"}}}},
  };
}

class ScriptedEvents : public ::testing::TestWithParam<EventCase> {};

TEST_P(ScriptedEvents, DispatchExactlyTheExpectedEvents) {
  EventWorld w;
  const EventCase& c = GetParam();
  for (size_t i = 0; i < c.steps.size(); ++i) {
    c.steps[i].before(w);
    w.world.Step(0.02f);
    EXPECT_EQ(w.events.Take(), c.steps[i].expected) << "step " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptedEvents, ::testing::ValuesIn(EventCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsEvents, AThrowingHandlerIsLoggedAndTheDispatchGoesOn) {
  EventWorld w;
  std::vector<std::string> errors;
  // The sink outlasts this scope unless removed and captures a local vector by reference, so it is
  // taken out right after the step.
  Log::SetSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  });
  w.world.SetColliderPose(w.coin, {{0, 0, 0}, {1, 0, 0, 0}});
  w.events.hook = [](const std::string& line) {
    if (line == "begin railA") throw std::runtime_error("handler broke");
  };
  w.world.Step(0.02f);
  Log::SetSink(nullptr);
  // The line is stored before the hook throws, so it appears here; the enter after it shows that
  // the dispatch went on.
  EXPECT_EQ(w.events.Take(), (std::vector<std::string>{"begin railA", "enter coin/root"}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("handler broke"), std::string::npos);
}

TEST(PhysicsEvents, StepFromInsideAHandlerIsRefused) {
  EventWorld w;
  bool refused = false;
  w.events.hook = [&](const std::string&) {
    // Caught inside the hook, so the exception does not reach the dispatcher. railA's begin makes
    // the hook run during the outer step.
    try {
      w.world.Step(0.02f);
    } catch (const std::logic_error&) {
      refused = true;
    }
  };
  w.world.Step(0.02f);
  EXPECT_TRUE(refused);
}

TEST(PhysicsEvents, ContactsReportTheBodysOwnerAndTheNormalIntoTheOtherCollider) {
  EventWorld w;
  w.world.Step(0.02f);
  ASSERT_EQ(w.events.contacts.size(), 1u);
  const Contact& c = w.events.contacts[0];
  // 1 is the owner given to the body and 2 the owner of the stick, so a listener can tell the body
  // from the collider that touched.
  EXPECT_EQ(c.bodyOwner, 1u);
  EXPECT_EQ(c.selfOwner, 2u);
  EXPECT_EQ(c.otherOwner, 10u);
  EXPECT_EQ(c.normal, Vector3(0, -1, 0));
  // The top of railA: centre -0.705 plus half height 0.5.
  EXPECT_NEAR(c.point.y, -0.205f, 1e-5f);
}

}  // namespace
