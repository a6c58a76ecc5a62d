// The effects bus's scene components: the particle-burst trigger's timing and cancellation, the
// trigger-entry raiser and the collision detector, on the real particle and physics components.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/scene/ParticleSystemComponent.h"
#include "fakes/EngineFixture.h"
#include "fakes/LogCapture.h"
#include "framework/Audio/AudioSystem.h"
#include "framework/Gameplay/Fx/FxCollisionDetector.h"
#include "framework/Gameplay/Fx/FxSystem.h"
#include "framework/Gameplay/Fx/ParticleSoundTrigger.h"
#include "framework/Gameplay/Fx/PhysicsTriggerSoundTrigger.h"
#include "framework/Init/GameSystems.h"

namespace {

using namespace vantry::Game::Gameplay::Fx;
using vantry::Game::Gameplay::Fx::Audio::Tools::ParticleSoundTrigger;
using vantry::ProjectInitializer::Init::GameSystems;

constexpr float kFrame = 1.0f / 64.0f;  // exact in binary, so due times fall on frame boundaries
// Length of one physics step. The physics tests call Step themselves and run no engine frames.
constexpr float kStep = 0.02f;

// A bus in the registry with a recorder on a few event types and on the collision callback.
class FxTriggerFixture : public testing_support::EngineFixture {
 protected:
  struct Heard {
    FxEventTypes type;
    double unscaledTime;
    // True when the listener was given arguments; the triggers raise their events with null.
    bool withRecord;
  };
  struct Collision {
    FxCollisionTypes type;
    std::string other;
  };

  // Leaves the bus out, so that a test can see how a component behaves without one. The audio
  // system gets no library and is not initialized; the bus just needs one to refer to.
  void SetUp() override {
    EngineFixture::SetUp();
    engine::AudioEngine::Install(true);
    audio = engine::GameObject::Create("Audio")->AddComponent<vantry::Commons::Audio::AudioSystem>();
  }

  // Each listener captures its own type, because the callback is handed only the arguments. The
  // listeners write into this fixture, and the bus refers to its audio system, so both must
  // outlive the calls. Components reach the bus through GameSystems.
  void InstallBus() {
    GameSystems::FxSystem = std::make_unique<FxSystem>(*audio, settings);
    for (FxEventTypes type : {FxEventTypes::Collect_Coin, FxEventTypes::Fx_ConfettiPop, FxEventTypes::Reward_Claim}) {
      GameSystems::FxSystem->AddListenerTo(type, FxListener([this, type](const FxArguments::FxEventArgs* args) {
                                             heard.push_back({type, engine::Time::UnscaledTimeSinceStart(), args != nullptr});
                                           }));
    }
    GameSystems::FxSystem->SubscribeToCollisions([this](FxCollisionTypes type, const engine::Contact& contact) {
      collisions.push_back({type, contact.OtherObject().Name()});
    });
  }

  // A fresh engine and recorder for the next case of a table.
  void Restart() {
    // TearDown and SetUp are virtual, so a derived fixture's gate or physics is rebuilt as well.
    // The calls stay paired with googletest's own: this tears down the SetUp made before the test,
    // and the last SetUp is undone after it. Pointers to engine objects from before this call are
    // dead.
    TearDown();
    heard.clear();
    collisions.clear();
    SetUp();
  }

  std::vector<double> HeardTimes() const {
    std::vector<double> out;
    for (const Heard& h : heard) out.push_back(h.unscaledTime);
    return out;
  }

  void RunFor(double seconds, float dt = kFrame) {
    // Counts real time, so the time scale does not change the number of frames. The small margin
    // keeps rounding in the clock from adding a frame: 1.5 s is 96 frames of 1/64 s. The step must
    // be positive or the loop does not end.
    const double end = engine::Time::UnscaledTimeSinceStart() + seconds - 1e-9;
    while (engine::Time::UnscaledTimeSinceStart() < end) engine::Loop::RunFrame(dt);
  }

  vantry::Commons::Audio::AudioSystem* audio = nullptr;
  FxSystemSettings settings;
  std::vector<Heard> heard;
  std::vector<Collision> collisions;
};

void ExpectTimes(const std::vector<double>& actual, const std::vector<double>& expected) {
  // Guards the indexing below, but ends only this function; the caller goes on. The tolerance is
  // far below a frame, so a call that is one frame late fails.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4) << "call " << i;
}

// --- ParticleSoundTrigger ---

class ParticleSoundTriggerTest : public FxTriggerFixture {
 protected:
  // An object with a particle system (the given bursts and duration) and the trigger after it.
  ParticleSoundTrigger* MakeTrigger(std::vector<float> burstTimes, float duration, bool withSystem = true) {
    object = engine::GameObject::Create("Sparks");
    // Kept inactive while it is put together, so the trigger starts with the bursts, the duration
    // and the event already set. On an active object it would be enabled before eventToTrigger is
    // assigned.
    object->SetActive(false);
    if (withSystem) {
      auto* ps = object->AddComponent<engine::ParticleSystemComponent>();
      for (float t : burstTimes) ps->bursts.push_back({t, 3});
      ps->duration = duration;
    }
    auto* trigger = object->AddComponent<ParticleSoundTrigger>();
    trigger->eventToTrigger = FxEventTypes::Fx_ConfettiPop;
    object->SetActive(true);
    return trigger;
  }
  engine::GameObject* object = nullptr;
};

TEST_F(ParticleSoundTriggerTest, RaisesFirstAtTheFirstBurstThenEveryDurationInGameTime) {
  struct Case {
    const char* name;
    std::vector<float> bursts;
    float duration;
    float timeScale;
    float dt;
    double runFor;
    std::vector<double> expectedUnscaled;
  };
  // "First" means first in the list, so {0.5, 0.125} starts at 0.5. At half scale, game times 0.25
  // and 1.25 fall at 0.5 and 2.5 real seconds, and the next would be 4.5. With 0.3 s frames, calls
  // due at 0.25, 1.25 and 2.25 come at 0.3, 1.5 and 2.4; counting from the previous call instead
  // would move the third to 2.7.
  const Case cases[] = {
      {"burst at 0.25 s, cycle of 1 s", {0.25f}, 1.0f, 1.0f, kFrame, 2.5, {0.25, 1.25, 2.25}},
      {"a burst at 0 is heard on the first frame", {0.0f}, 0.5f, 1.0f, kFrame, 1.2, {kFrame, 0.5, 1.0}},
      {"only the first burst sets the time", {0.5f, 0.125f}, 2.0f, 1.0f, kFrame, 3.0, {0.5, 2.5}},
      {"half time scale takes twice the real time", {0.25f}, 1.0f, 0.5f, kFrame, 3.0, {0.5, 2.5}},
      // Due times stay on the schedule: each call comes on the first frame at or after its time.
      {"long frames do not push later calls back", {0.25f}, 1.0f, 1.0f, 0.25f * 1.2f, 3.0, {0.3, 1.5, 2.4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Expected times are absolute, so each case depends on the clock starting again from zero.
    Restart();
    InstallBus();
    engine::Time::SetTimeScale(c.timeScale);
    MakeTrigger(c.bursts, c.duration);
    RunFor(c.runFor, c.dt);
    ExpectTimes(HeardTimes(), c.expectedUnscaled);
    for (const Heard& h : heard) {
      EXPECT_EQ(h.type, FxEventTypes::Fx_ConfettiPop);
      EXPECT_FALSE(h.withRecord);
    }
  }
}

TEST_F(ParticleSoundTriggerTest, DisablingCancelsTheRepeatingCall) {
  struct Case {
    const char* name;
    std::function<void(ParticleSoundTrigger&)> atOneAndAHalfSeconds;
    std::vector<double> expected;
  };
  // At 1.5 s the next call is due at 2.25, inside the second run, so its absence shows the
  // cancellation. Enabling again drops the old schedule and counts the burst time from that
  // moment: 1.5 + 0.25 = 1.75, then 2.75.
  const Case cases[] = {
      {"disabling the component", [](ParticleSoundTrigger& t) { t.SetEnabled(false); }, {0.25, 1.25}},
      {"deactivating its object", [](ParticleSoundTrigger& t) { t.GetGameObject().SetActive(false); }, {0.25, 1.25}},
      {"enabling again starts over from the burst's time",
       [](ParticleSoundTrigger& t) {
         t.SetEnabled(false);
         t.SetEnabled(true);
       },
       {0.25, 1.25, 1.75, 2.75}},
      {"destroying it", [](ParticleSoundTrigger& t) { engine::Destroy(&t); }, {0.25, 1.25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    InstallBus();
    ParticleSoundTrigger* trigger = MakeTrigger({0.25f}, 1.0f);
    RunFor(1.5);
    // The trigger may be destroyed by this call and must not be used after it.
    c.atOneAndAHalfSeconds(*trigger);
    RunFor(1.5);
    ExpectTimes(HeardTimes(), c.expected);
  }
}

TEST_F(ParticleSoundTriggerTest, ParticleSystemWithoutABurstIsAnErrorNamingTheObject) {
  struct Case {
    const char* name;
    bool withSystem;
    std::vector<float> bursts;
    float duration;
    const char* expectedText;
  };
  // Each case has one thing wrong. The last has a usable burst, so the duration alone stops it.
  const Case cases[] = {
      {"no particle system", false, {}, 1.0f, "needs a particle system on its own object"},
      {"no burst", true, {}, 1.0f, "has no emission burst"},
      {"a zero duration", true, {0.1f}, 0.0f, "duration is not positive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    InstallBus();
    fakes::LogCapture log;
    MakeTrigger(c.bursts, c.duration, c.withSystem);
    // Long enough for several cycles of 0.5 s or one of 1 s, so a trigger that went on regardless
    // would be heard, and an error repeated per cycle would break the count of one.
    RunFor(2.0);
    EXPECT_TRUE(heard.empty());
    std::vector<std::string> errors;
    for (const auto& line : log.Lines()) {
      if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"Sparks\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.expectedText), std::string::npos) << errors[0];
  }
}

TEST_F(ParticleSoundTriggerTest, WithoutABusItWarnsOnceAndGoesOn) {
  fakes::LogCapture log;
  // With no bus installed, calls fall due at 0.1, 0.6, 1.1 and 1.6 s. Four attempts and a single
  // warning show that the message is not repeated.
  MakeTrigger({0.1f}, 0.5f);
  RunFor(2.0);
  const auto warnings = log.Warnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("[ParticleSoundTrigger] no effects bus"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("Sparks"), std::string::npos) << warnings[0];
}

// --- PhysicsTriggerSoundTrigger ---

class PhysicsTriggerSoundTriggerTest : public FxTriggerFixture {
 protected:
  // The bus is installed here and not in the test, so that Restart brings it back for each case.
  // Physics comes before the colliders. The gate has no body of its own and reaches from -1 to 1
  // on each axis.
  void SetUp() override {
    FxTriggerFixture::SetUp();
    engine::Physics::Install();
    InstallBus();
    gate = engine::GameObject::Create("Gate");
    gate->GetTransform().SetPosition({0, 0, 0});
    auto* box = gate->AddComponent<engine::BoxCollider>();
    box->SetSize({2, 2, 2});
    box->SetTrigger(true);
    gate->AddComponent<PhysicsTriggerSoundTrigger>()->eventToTrigger = FxEventTypes::Collect_Coin;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine::Physics::Step(kStep);
  }
  engine::GameObject* gate = nullptr;
};

TEST_F(PhysicsTriggerSoundTriggerTest, AnyColliderEnteringRaisesTheEventOncePerEntry) {
  struct Case {
    const char* name;
    // Builds the visitor at x = 5 and returns how to move it (to a position).
    std::function<std::function<void(const engine::Vector3&)>()> build;
  };
  // Makes a builder instead of a visitor, because the table is filled before Restart, which would
  // destroy objects made now. The values are captured by copy since the builder outlives this
  // call. The mover it returns holds the body and is good until the next Restart.
  const auto dynamicWith = [](auto addCollider, int layer, bool kinematic) {
    return [addCollider, layer, kinematic]() -> std::function<void(const engine::Vector3&)> {
      engine::GameObject* visitor = engine::GameObject::Create("Visitor");
      visitor->SetLayer(layer);
      visitor->GetTransform().SetPosition({5, 0, 0});
      auto* body = visitor->AddComponent<engine::Rigidbody>();
      // Without gravity the visitor stays where the test puts it between steps.
      body->SetUseGravity(false);
      body->SetKinematic(kinematic);
      addCollider(*visitor);
      return [body](const engine::Vector3& at) { body->SetPosition(at); };
    };
  };
  const auto sphere = [](engine::GameObject& o) { o.AddComponent<engine::SphereCollider>()->SetRadius(0.5f); };
  const auto box = [](engine::GameObject& o) { o.AddComponent<engine::BoxCollider>(); };
  // The collider sits on a child while the body is on the parent, so the gate must accept a
  // collider whose own object has no body.
  const auto capsuleOnChild = [](engine::GameObject& o) {
    engine::GameObject* child = engine::GameObject::CreateChild(o, "Stick");
    child->SetLayer(o.Layer());
    child->AddComponent<engine::CapsuleCollider>()->SetRadius(0.2f);
  };
  const Case cases[] = {
      {"a sphere on a dynamic body", dynamicWith(sphere, 0, false)},
      {"a box on a kinematic body", dynamicWith(box, 0, true)},
      {"a capsule on a child of the body", dynamicWith(capsuleOnChild, 0, false)},
      {"a collider on another layer", dynamicWith(sphere, 9, false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    const auto moveTo = c.build();
    // At x = 5 the visitor is clear of the gate, so nothing may be raised yet.
    Steps(1);
    EXPECT_TRUE(heard.empty());
    moveTo({0, 0, 0});
    Steps(3);  // entry, then staying inside
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].type, FxEventTypes::Collect_Coin);
    EXPECT_FALSE(heard[0].withRecord);
    // Leaving raises nothing, and it is what lets the next entry count as a new one. The total of
    // 2 covers both.
    moveTo({5, 0, 0});
    Steps(2);
    moveTo({0, 0, 0});
    Steps(1);
    EXPECT_EQ(heard.size(), 2u) << "a second entry raises again";
  }
}

// --- FxCollisionDetector ---

class FxCollisionDetectorTest : public FxTriggerFixture {
 protected:
  // Installs physics but no bus, which the last test needs to be absent.
  void SetUp() override {
    FxTriggerFixture::SetUp();
    engine::Physics::Install();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine::Physics::Step(kStep);
  }
  // A ball on a body with the detector, at x = 5, and a solid or trigger block at the origin.
  engine::Rigidbody* MakeBallAndBlock(bool blockIsTrigger) {
    // Neither block nor ball is moved by gravity: the block has no body and the ball's is switched
    // off. The ball starts well clear, so a contact comes only from a position the test sets.
    engine::GameObject* block = engine::GameObject::Create("Block");
    auto* box = block->AddComponent<engine::BoxCollider>();
    box->SetSize({2, 2, 2});
    box->SetTrigger(blockIsTrigger);
    engine::GameObject* ball = engine::GameObject::Create("Ball");
    ball->GetTransform().SetPosition({5, 0, 0});
    auto* body = ball->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    ball->AddComponent<FxCollisionDetector>();
    return body;
  }
};

TEST_F(FxCollisionDetectorTest, CollisionBeginCallsInvokeCollisionWithEnter) {
  struct Case {
    const char* name;
    bool blockIsTrigger;
    // Positions of the ball before each step.
    std::vector<engine::Vector3> path;
    size_t expectedCalls;
  };
  // The block's face is at x = 1 and the ball's radius is 0.5, so they meet at 1.5. At 1.45 they
  // overlap by 0.05, enough for a contact without placing the ball deep inside.
  const engine::Vector3 touching{1.45f, 0, 0}, apart{5, 0, 0};
  const Case cases[] = {
      {"touching a solid block calls once", false, {apart, touching}, 1},
      {"staying in touch calls no more", false, {apart, touching, touching, touching}, 1},
      {"touching again after parting calls again", false, {apart, touching, apart, touching}, 2},
      {"overlapping a trigger is no collision", true, {apart, {0, 0, 0}, {0, 0, 0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    InstallBus();
    engine::Rigidbody* ball = MakeBallAndBlock(c.blockIsTrigger);
    for (const engine::Vector3& at : c.path) {
      ball->SetPosition(at);
      // A contact can leave the ball with speed. Clearing it makes the path alone decide where the
      // ball is in each step.
      ball->SetVelocity({0, 0, 0});
      Steps(1);
    }
    ASSERT_EQ(collisions.size(), c.expectedCalls);
    for (const Collision& hit : collisions) {
      EXPECT_EQ(hit.type, FxCollisionTypes::Generic_Collision_Enter);
      EXPECT_EQ(hit.other, "Block");
    }
  }
}

TEST_F(FxCollisionDetectorTest, GroundMaskHoldsTheGroundAndDefaultLayers) {
  struct Case {
    const char* name;
    int groundLayer;  // -1: no layer named "Ground"
    int expectedMask;
  };
  // Bit n stands for layer n, so Ground on layer 8 gives 256 + 1 = 257. Without that layer only
  // bit 0, Default, is set; the missing layer's -1 must not be used as a shift.
  const Case cases[] = {
      {"Ground on layer 8", 8, (1 << 8) | 1},
      {"no Ground layer: Default alone", -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // The name is set after Restart and before the detector exists. The second case relies on
    // Restart having removed the name given by the first.
    if (c.groundLayer >= 0) engine::Layers::SetName(c.groundLayer, "Ground");
    auto* detector = engine::GameObject::Create("Ball")->AddComponent<FxCollisionDetector>();
    EXPECT_EQ(detector->GroundLayerMask(), c.expectedMask);
  }
}

TEST_F(FxCollisionDetectorTest, WithoutABusACollisionWarnsOnce) {
  fakes::LogCapture log;
  engine::Rigidbody* ball = MakeBallAndBlock(false);
  // Touch, part and touch again: two separate collisions reach the detector, yet one warning is
  // expected.
  for (const engine::Vector3 at : {engine::Vector3{1.45f, 0, 0}, engine::Vector3{5, 0, 0}, engine::Vector3{1.45f, 0, 0}}) {
    ball->SetPosition(at);
    Steps(1);
  }
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find("[FxCollisionDetector] no effects bus"), std::string::npos);
}

}  // namespace
