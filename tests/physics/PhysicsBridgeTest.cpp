// The physics bridge: component colliders and bodies in the world, and the contact and trigger
// callbacks that scripted scenes deliver to the components of each side.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Loop.h"
#include "engine/math/MathHelpers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/World.h"
#include "fakes/EngineFixture.h"
#include "fakes/LogCapture.h"
#include "fakes/PhysicsSceneKit.h"
#include "fakes/TestMeshes.h"

namespace {

using namespace engine;
using Lines = std::vector<std::string>;

// Builds small scenes of game objects, advances physics in steps of 0.02 s and compares what the
// components heard with exact lines of text. Scene holds the objects and one log that their
// recorders write to; the log's hook lets a case change the scene in the middle of a dispatch. The
// table of cases goes through RunCase one step at a time, while the later tests drive a scene or
// bare objects directly.
constexpr float kDt = 0.02f;
constexpr int kRail = 8, kPlayer = 9, kInactiveRail = 10;

// The rider: a root body with a capsule stick on a child (along x), on layer Player.
struct Scene {
  // Shared by the recorders of a scene, so the order of its lines is the order of delivery across
  // objects.
  fakes::CallbackLog log;
  GameObject* rider = nullptr;
  GameObject* stick = nullptr;
  Rigidbody* body = nullptr;
  CapsuleCollider* stickCollider = nullptr;
  GameObject* floor = nullptr;
  GameObject* coin = nullptr;
  GameObject* gem = nullptr;

  // Gravity is off, so the rider stays where it is put until a case moves it. The collider sits on
  // the child and the recorder on the root with the body, which is why the rider hears the
  // callbacks while other objects name "stick" as what touched them.
  void MakeRider(const Vector3& at, bool kinematic = false) {
    rider = GameObject::Create("rider");
    rider->SetLayer(kPlayer);
    rider->GetTransform().SetPosition(at);
    body = rider->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetKinematic(kinematic);
    stick = GameObject::CreateChild(*rider, "stick");
    stick->SetLayer(kPlayer);
    stickCollider = stick->AddComponent<CapsuleCollider>();
    stickCollider->SetDirection(0);
    stickCollider->SetRadius(0.1f);
    stickCollider->SetHeight(2);
    rider->AddComponent<fakes::CallbackRecorder>(log);
  }
  // A static floor (a closed box mesh, top at y = 0) on layer Rail.
  void MakeFloor() {
    floor = GameObject::Create("floor");
    floor->SetLayer(kRail);
    // With the top at y = 0, a stick of radius 0.1 at y = 0.105 hangs 0.005 above it; the cases
    // expect this gap to count as touching.
    floor->AddComponent<MeshCollider>()->SetMesh(palomir::testing::BoxMesh({-5, -1, -5}, {5, 0, 5}));
    floor->AddComponent<fakes::CallbackRecorder>(log);
  }
  GameObject* MakeTrigger(const char* name, const Vector3& at) {
    GameObject* o = GameObject::Create(name);
    o->GetTransform().SetPosition(at);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetTrigger(true);
    o->AddComponent<fakes::CallbackRecorder>(log);
    return o;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Physics::Step(kDt);
  }
};

class PhysicsBridge : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Layers::SetName(kRail, "Rail");
    Layers::SetName(kPlayer, "Player");
    Layers::SetName(kInactiveRail, "InactiveRail");
    Physics::Install();
    // The only pair ignored here, so moving the floor from kRail to kInactiveRail is enough to end
    // its contact with the rider.
    Physics::IgnoreLayerCollision(kPlayer, kInactiveRail);
  }
};

struct BridgeCase {
  const char* name;
  std::function<void(Scene&)> build;
  // Each entry: the actions before a step (may be empty), then the callbacks of that step.
  std::vector<std::pair<std::function<void(Scene&)>, Lines>> steps;
};

// Each entry is action, one step, comparison. EXPECT_EQ does not stop the case, so a wrong step is
// reported by its index and the later ones still run.
void RunCase(const BridgeCase& c) {
  SCOPED_TRACE(c.name);
  Scene s;
  c.build(s);
  int index = 0;
  for (const auto& [action, expected] : c.steps) {
    // kNothing is an empty std::function, and calling one throws std::bad_function_call.
    if (action) action(s);
    s.Steps(1);
    EXPECT_EQ(s.log.Take(), expected) << "step " << index;
    ++index;
  }
}

const std::function<void(Scene&)> kNothing;

TEST_F(PhysicsBridge, ScriptedScenesDeliverTheseCallbacks) {
  const BridgeCase cases[] = {
      {"resting on a rail: begin on both sides with opposite normals, then stay, then end when lifted",
       [](Scene& s) {
         // Each normal points from the listener into the other object: down for the rider, up for
         // the floor. Contacts reach the rider first, trigger callbacks the trigger object first.
         s.MakeFloor();
         s.MakeRider({0, 0.105f, 0});
       },
       {{kNothing, {"rider: begin floor (0.00, -1.00, 0.00)", "floor: begin stick (0.00, 1.00, 0.00)"}},
        {kNothing, {"rider: stay floor (0.00, -1.00, 0.00)", "floor: stay stick (0.00, 1.00, 0.00)"}},
        {[](Scene& s) { s.body->SetPosition({0, 2, 0}); },
         {"rider: end floor (0.00, -1.00, 0.00)", "floor: end stick (0.00, 1.00, 0.00)"}},
        {kNothing, {}}}},
      {"passing through a trigger: enter, stay, exit on both objects",
       [](Scene& s) {
         s.MakeRider({0, 5, -1.5f});
         s.coin = s.MakeTrigger("coin", {0, 5, 0});
         // 50 units/s times 0.02 s is 1 unit a step, so z runs from -1.5 to -0.5, 0.5 and 1.5:
         // enter, stay, then past the trigger and exit.
         s.body->SetVelocity({0, 0, 50});
       },
       {{kNothing, {"coin: enter stick", "rider: enter coin"}},
        {kNothing, {"coin: stay-in stick", "rider: stay-in coin"}},
        {kNothing, {"coin: exit stick", "rider: exit coin"}},
        {kNothing, {}}}},
      {"a trigger object deactivated while overlapping takes part in nothing; reactivating enters again",
       [](Scene& s) {
         // Deactivation gives an empty step, not exit lines. The pair is forgotten, so the
         // reactivated coin is entered again though nobody moved.
         s.MakeRider({0, 5, 0});
         s.coin = s.MakeTrigger("coin", {0, 5, 0});
       },
       {{kNothing, {"coin: enter stick", "rider: enter coin"}},
        {[](Scene& s) { s.coin->SetActive(false); }, {}},
        {kNothing, {}},
        {[](Scene& s) { s.coin->SetActive(true); }, {"coin: enter stick", "rider: enter coin"}}}},
      {"a trigger collider re-enabled while overlapping raises a new enter",
       [](Scene& s) {
         s.MakeRider({0, 5, 0});
         s.coin = s.MakeTrigger("coin", {0, 5, 0});
       },
       {{kNothing, {"coin: enter stick", "rider: enter coin"}},
        {[](Scene& s) { s.coin->GetComponent<BoxCollider>()->SetEnabled(false); }, {}},
        {[](Scene& s) { s.coin->GetComponent<BoxCollider>()->SetEnabled(true); },
         {"coin: enter stick", "rider: enter coin"}}}},
      {"switching the rail to a layer the player ignores ends the contact and lets the rider fall through",
       [](Scene& s) {
         s.MakeFloor();
         s.MakeRider({0, 0.105f, 0});
         s.body->SetUseGravity(true);
       },
       {{kNothing, {"rider: begin floor (0.00, -1.00, 0.00)", "floor: begin stick (0.00, 1.00, 0.00)"}},
        {[](Scene& s) { s.floor->SetLayer(kInactiveRail); },
         {"rider: end floor (0.00, -1.00, 0.00)", "floor: end stick (0.00, 1.00, 0.00)"}},
        {kNothing, {}}}},
      {"a kinematic body raises no contacts with static colliders but still enters triggers",
       [](Scene& s) {
         s.MakeFloor();
         s.MakeRider({0, 0.105f, 0}, /*kinematic=*/true);
         // Close enough to the floor that the stick is near both; only the coin lines appear.
         s.coin = s.MakeTrigger("coin", {0, 0.2f, 0});
       },
       {{kNothing, {"coin: enter stick", "rider: enter coin"}},
        {kNothing, {"coin: stay-in stick", "rider: stay-in coin"}}}},
      {"a rider object that is inactive from the start takes part in nothing",
       [](Scene& s) {
         s.MakeFloor();
         s.MakeRider({0, 0.105f, 0});
         s.rider->SetActive(false);
         s.coin = s.MakeTrigger("coin", {0, 0.105f, 0});
       },
       {{kNothing, {}}, {kNothing, {}}}},
      {"deactivating the rider inside its own begin handler drops the other side's queued callbacks",
       [](Scene& s) {
         s.MakeRider({0, 5, 0});
         s.coin = s.MakeTrigger("coin", {0, 5, 0});
         s.gem = s.MakeTrigger("gem", {0.5f, 5, 0});
         // The hook runs as a line is recorded, in the middle of the dispatch. The rider goes
         // inactive after the coin's enter, so "rider: enter coin" and both sides of the gem's
         // enter are dropped.
         s.log.hook = [&s](const std::string& line) {
           if (line == "coin: enter stick") s.rider->SetActive(false);
         };
       },
       {{kNothing, {"coin: enter stick"}}, {kNothing, {}}}},
      {"a trigger disabled inside a handler gets none of its queued callbacks",
       [](Scene& s) {
         s.MakeRider({0, 5, 0});
         s.coin = s.MakeTrigger("coin", {0, 5, 0});
         s.gem = s.MakeTrigger("gem", {0.5f, 5, 0});
         s.log.hook = [&s](const std::string& line) {
           // Only the gem pair is lost, on both its sides; the coin pair goes on to its stay.
           if (line == "coin: enter stick") s.gem->GetComponent<BoxCollider>()->SetEnabled(false);
         };
       },
       {{kNothing, {"coin: enter stick", "rider: enter coin"}},
        {kNothing, {"coin: stay-in stick", "rider: stay-in coin"}}}},
      {"the stick disabled in the rider's begin handler: the rail hears nothing, and nothing follows",
       [](Scene& s) {
         s.MakeFloor();
         s.MakeRider({0, 0.105f, 0});
         s.log.hook = [&s](const std::string& line) {
           // rfind with position 0 is a prefix test, so the normal in the line does not matter.
           // The stick goes between the two halves of one contact, which drops the floor's half.
           if (line.rfind("rider: begin", 0) == 0) s.stickCollider->SetEnabled(false);
         };
       },
       {{kNothing, {"rider: begin floor (0.00, -1.00, 0.00)"}}, {kNothing, {}}}},
      {"a layer switch inside a handler applies from the next step",
       [](Scene& s) {
         s.MakeFloor();
         s.MakeRider({0, 0.105f, 0});
         s.log.hook = [&s](const std::string& line) {
           // Both sides have heard their begin by now. The next step finds the pair ignored and
           // sends both ends, unlike a disabled collider, which ends silently.
           if (line.rfind("floor: begin", 0) == 0) s.floor->SetLayer(kInactiveRail);
         };
       },
       {{kNothing, {"rider: begin floor (0.00, -1.00, 0.00)", "floor: begin stick (0.00, 1.00, 0.00)"}},
        {kNothing, {"rider: end floor (0.00, -1.00, 0.00)", "floor: end stick (0.00, 1.00, 0.00)"}},
        {kNothing, {}}}},
  };
  for (const BridgeCase& c : cases) {
    // GoogleTest has already run SetUp once for this test; running it again sets the layer names
    // and the ignored pair anew for each case.
    SetUp();
    RunCase(c);
  }
}

TEST_F(PhysicsBridge, TheLoopStepsTheWorldAndAFallingBodyComesToRestOnTheFloorWithItsObject) {
  Scene s;
  s.MakeFloor();
  s.MakeRider({0, 1, 0});
  s.body->SetUseGravity(true);
  // The test never calls Physics::Step, so the fall shows that the loop drives it. The frames
  // cover 1.2 s, while a fall of 0.9 units to the resting height takes about 0.43 s at 9.81 units
  // per second squared.
  Frames(60, 0.02f);
  const Vector3 p = s.rider->GetTransform().Position();
  EXPECT_NEAR(p.y, 0.1f, 0.02f);
  EXPECT_NEAR(s.body->Velocity().y, 0.0f, 1e-4f);
  const Lines log = s.log.Take();
  ASSERT_FALSE(log.empty());
  // Only the first line is fixed, since the number of stays depends on when the rider lands.
  EXPECT_EQ(log.front(), "rider: begin floor (0.00, -1.00, 0.00)");
}

TEST_F(PhysicsBridge, GameCodeMovingTheObjectTeleportsTheBodyBeforeTheNextStep) {
  Scene s;
  s.MakeRider({0, 5, 0});
  s.coin = s.MakeTrigger("coin", {10, 5, 0});
  s.Steps(1);
  EXPECT_TRUE(s.log.Take().empty());
  // Moves the transform, not the body. The step must take this pose over before it looks for
  // overlaps, or the enter would be missing from its lines.
  s.rider->GetTransform().SetPosition({10, 5, 0});
  s.Steps(1);
  EXPECT_EQ(s.log.Take(), (Lines{"coin: enter stick", "rider: enter coin"}));
  EXPECT_EQ(s.body->Position(), Vector3(10, 5, 0));
}

TEST_F(PhysicsBridge, QueriesReturnComponentsAndFollowLayerSwitchesAtOnce) {
  Scene s;
  s.MakeFloor();
  s.coin = s.MakeTrigger("coin", {0, 3, 0});
  RaycastHit hits[4];
  const uint32_t railMask = Layers::Mask(kRail);
  // From y = 10 the ray meets the coin around y = 3, then the floor top at y = 0, 10 units away.
  // The last argument decides whether triggers count.
  ASSERT_EQ(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, hits, Physics::kAllLayers, true), 2);
  EXPECT_EQ(hits[0].Object(), s.coin);  // nearest first
  EXPECT_EQ(hits[1].Object(), s.floor);
  EXPECT_NEAR(hits[1].distance, 10.0f, 1e-4f);
  EXPECT_EQ(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, hits, Physics::kAllLayers, false), 1);
  // With room for one hit, the nearest is kept and the count is 1, not 2.
  EXPECT_EQ(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, std::span<RaycastHit>(hits, 1), Physics::kAllLayers, true),
            1);
  EXPECT_EQ(hits[0].Object(), s.coin);
  EXPECT_EQ(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, hits, railMask, true), 1);
  s.floor->SetLayer(kInactiveRail);
  EXPECT_EQ(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, hits, railMask, true), 0);
  Collider* overlaps[2];
  // No mask or trigger flag is passed and the trigger is still found, so the defaults include
  // triggers.
  EXPECT_EQ(Physics::OverlapSphere({0, 3, 0}, 0.1f, overlaps), 1);
  EXPECT_EQ(overlaps[0], s.coin->GetComponent<BoxCollider>());
  s.coin->SetActive(false);
  EXPECT_EQ(Physics::OverlapSphere({0, 3, 0}, 0.1f, overlaps), 0);
}

TEST_F(PhysicsBridge, ACollidersBodyChangesWhenARigidbodyComesAndGoes) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::CreateChild(*parent, "child");
  auto* sphere = child->AddComponent<SphereCollider>();
  EXPECT_EQ(sphere->AttachedRigidbody(), nullptr);
  // The sphere exists before the body, so adding a Rigidbody has to attach colliders already below
  // it and redirect their events to the parent.
  auto* body = parent->AddComponent<Rigidbody>();
  EXPECT_EQ(sphere->AttachedRigidbody(), body);
  EXPECT_EQ(Physics::World().Body(sphere->Id()), body->Id());
  EXPECT_EQ(&sphere->EventTarget(), parent);
  // Disabling the body detaches the sphere but leaves it in the world without a body.
  body->SetEnabled(false);
  EXPECT_EQ(sphere->AttachedRigidbody(), nullptr);
  EXPECT_TRUE(Physics::World().IsAlive(sphere->Id()));
  EXPECT_FALSE(Physics::World().Body(sphere->Id()));
}

TEST_F(PhysicsBridge, ABodyThatDetectsNoCollisionsFliesAndTurnsThroughTheFloorSilently) {
  Scene s;
  s.MakeFloor();
  s.MakeRider({0, 1, 0});
  s.body->SetDetectCollisions(false);
  s.body->SetUseGravity(true);
  // Pi radians per second over 50 steps of 0.02 s is half a turn.
  s.body->SetAngularVelocity({0, 3.14159265f, 0});
  s.Steps(50);
  EXPECT_TRUE(s.log.Take().empty());
  EXPECT_LT(s.rider->GetTransform().Position().y, -2.0f);
  const Quaternion turned = s.rider->GetTransform().Rotation();
  // q and -q are the same rotation, so the sign of the dot product is dropped; 1 means equal.
  EXPECT_NEAR(std::abs(glm::dot(turned, AngleAxis(180, {0, 1, 0}))), 1.0f, 1e-3f);
}

TEST_F(PhysicsBridge, AMeshColliderUnderABodyStaysStatic) {
  GameObject* root = GameObject::Create("root");
  root->AddComponent<Rigidbody>();
  GameObject* child = GameObject::CreateChild(*root, "strip");
  auto* mesh = child->AddComponent<MeshCollider>();
  mesh->SetMesh(palomir::testing::BoxMesh({-1, -1, -1}, {1, 0, 1}));
  EXPECT_TRUE(Physics::World().IsAlive(mesh->Id()));
  // Unlike a sphere below a Rigidbody, a mesh is not attached to it, and its events go to its own
  // object.
  EXPECT_EQ(mesh->AttachedRigidbody(), nullptr);
  EXPECT_EQ(&mesh->EventTarget(), child);
}

class Throwing : public Component {
 public:
  void OnTriggerEnter(Collider&) override { throw std::runtime_error("handler failed"); }
};

TEST_F(PhysicsBridge, AHandlerThatThrowsIsLoggedAndTheOthersStillRun) {
  Scene s;
  s.MakeRider({0, 5, 0});
  s.coin = GameObject::Create("coin");
  s.coin->GetTransform().SetPosition({0, 5, 0});
  s.coin->AddComponent<BoxCollider>()->SetTrigger(true);
  // Shares the coin with a recorder, so "coin: enter stick" shows that the exception did not rob
  // another component of the same object of its callback.
  s.coin->AddComponent<Throwing>();
  s.coin->AddComponent<fakes::CallbackRecorder>(s.log);
  // The engine's log, separate from s.log, captured only once the scene is built.
  fakes::LogCapture log;
  s.Steps(1);
  EXPECT_EQ(s.log.Take(), (Lines{"coin: enter stick", "rider: enter coin"}));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("handler failed"), std::string::npos);
  EXPECT_NE(log.Lines()[0].text.find("OnTriggerEnter"), std::string::npos);
}

}  // namespace
