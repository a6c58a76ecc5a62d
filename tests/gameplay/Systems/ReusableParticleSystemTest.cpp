// The two pooled effects: built under one root in "Main", one play per frame in request order,
// kept queue across a level teardown, the glow's scale turned by its template, and requests
// before "Main" has loaded doing nothing.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/scene/ParticleSystemComponent.h"
#include "fakes/EngineFixture.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/Utility/FrameworkError.h"
#include "framework/Utility/Scenes.h"
#include "gameplay/Systems/ReusableParticleSystem.h"

namespace {

using vantry::Commons::Utility::FrameworkError;
using vantry::Game::Gameplay::Systems::ReusableParticleSystem;
using vantry::Game::Gameplay::Systems::ReusableParticleSystemSettings;

// Fixture for the pooled effects. It writes one template per effect and points the settings at
// them. Requests go into an effect's queue and frames take them out again, so most tests ask for
// plays, step frames and compare where the effect stands.
class ReusableParticleSystemTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    WriteEffect("Sparkle", "[0, 0, 0]");
    WriteEffect("Glow", "[90, 0, 0]");
    settings.coinCollectionVfxTemplate = "Sparkle";
    settings.levelEndZoneGlowVfxTemplate = "Glow";
  }
  // Writes an effect that emits only when played: no looping, no play on awake, no steady rate,
  // just a burst of 5 particles living 2 seconds. The position of 5, 5, 5 is deliberately not
  // zero, so a test can see it being cleared when the effect is built.
  void WriteEffect(const std::string& name, const std::string& euler) {
    WriteAsset("templates/" + name + ".json",
               R"({"objects": [{"id": 1, "name": ")" + name + R"(", "position": [5, 5, 5], "rotation": {"euler": )" + euler +
                   R"(}, "components": [
                 {"type": "engine.render.ParticleSystem", "fields": {"looping": false, "playOnAwake": false, "duration": 1,
                  "rateOverTime": 0, "bursts": [{"time": 0, "count": 5}], "startLifetime": 2}},
                 {"type": "vantry.Game.Gameplay.Systems.ReusableParticleFx"}]}]})");
  }
  // "Main" has to exist before the event is raised, because the effects are built during that
  // event and their root belongs in that scene. The system is created first so that it hears the
  // event.
  std::unique_ptr<ReusableParticleSystem> Loaded() {
    engine::SceneManager::CreateEmpty("Main");
    auto system = ReusableParticleSystem::Create(&settings);
    vantry::Commons::Utility::Scenes::OnMainSceneLoaded.Raise();
    return system;
  }
  ReusableParticleSystemSettings settings;
};

TEST_F(ReusableParticleSystemTest, MainLoadedBuildsBothEffectsUnderOneRootInMain) {
  auto system = Loaded();
  engine::GameObject* root = engine::GameObject::Find(ReusableParticleSystem::SystemRootName);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetScene(), engine::SceneManager::Find("Main"));
  ASSERT_NE(system->CoinCollectionVfx(), nullptr);
  ASSERT_NE(system->LevelEndZoneGlowVfx(), nullptr);
  EXPECT_EQ(system->CoinCollectionVfx()->GetGameObject().Parent(), root);
  EXPECT_EQ(system->LevelEndZoneGlowVfx()->GetGameObject().Parent(), root);
  // The template places the effect at 5, 5, 5, so zero here shows that it was moved onto its root.
  EXPECT_EQ(system->CoinCollectionVfx()->GetTransform().LocalPosition(), glm::vec3(0.0f));
}

// A single effect object serves all three requests. Each frame takes one from the queue, so the
// positions 1, 2 and 3 appear on three frames in the order asked, and no request replaces an
// earlier one.
TEST_F(ReusableParticleSystemTest, PlaysRequestedInOneFrameComeOnSuccessiveFramesInOrder) {
  auto system = Loaded();
  const glm::vec3 at[] = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  for (const glm::vec3& p : at) system->PlayCoinCollectionFx(p);
  auto* fx = system->CoinCollectionVfx();
  for (const glm::vec3& p : at) {
    Frames(1);
    EXPECT_EQ(fx->GetTransform().Position(), p);
    EXPECT_TRUE(fx->ParticleSystem()->IsPlaying());
  }
  EXPECT_EQ(fx->QueuedCount(), 0u);
  Frames(1);
  EXPECT_EQ(fx->GetTransform().Position(), at[2]) << "nothing queued: the effect stays";
}

// Teardown removes what is visible but not what is waiting. Two coin plays are queued when the
// level is destroyed, and both must still appear afterwards, one per frame. The glow is stopped
// and must not emit again.
TEST_F(ReusableParticleSystemTest, LevelTeardownStopsTheGlowClearsParticlesAndKeepsTheQueue) {
  auto system = Loaded();
  auto* coin = system->CoinCollectionVfx();
  auto* glow = system->LevelEndZoneGlowVfx();
  system->PlayCoinCollectionFx({1, 0, 0});
  system->PlayLevelEndZoneGlowVfx({0, 0, 9}, {1, 1, 1});
  // Lets the first coin and glow requests leave their queues and emit, so there are particles for
  // the teardown to clear.
  Frames(2);
  ASSERT_GT(coin->ParticleSystem()->System().ParticleCount(), 0);
  ASSERT_TRUE(glow->ParticleSystem()->IsPlaying());
  // No frame runs between these two requests and the teardown, so both are still queued when it
  // happens.
  system->PlayCoinCollectionFx({2, 0, 0});
  system->PlayCoinCollectionFx({3, 0, 0});
  vantry::Commons::Levels::LevelEvents::TriggerLevelDestroyed(1);
  EXPECT_EQ(glow->ParticleSystem()->System().ParticleCount(), 0);
  EXPECT_EQ(coin->ParticleSystem()->System().ParticleCount(), 0);
  EXPECT_EQ(coin->QueuedCount(), 2u);
  Frames(1);
  EXPECT_FALSE(glow->ParticleSystem()->IsPlaying()) << "stopped, and emits no more";
  EXPECT_EQ(glow->ParticleSystem()->System().ParticleCount(), 0);
  EXPECT_EQ(coin->GetTransform().Position(), glm::vec3(2, 0, 0));
  Frames(1);
  EXPECT_EQ(coin->GetTransform().Position(), glm::vec3(3, 0, 0));
}

// The glow template is turned 90 degrees about x. That rotation takes (x, y, z) to (x, -z, y), so
// a requested scale of (1, 2, 3) becomes (1, -3, 2). No frame is stepped, so the scale must be set
// by the request itself.
TEST_F(ReusableParticleSystemTest, GlowScaleIsTurnedByTheGlowsRotation) {
  auto system = Loaded();
  system->PlayLevelEndZoneGlowVfx({0, 0, 0}, {1, 2, 3});
  const glm::vec3 s = system->LevelEndZoneGlowVfx()->GetTransform().LocalScale();
  EXPECT_NEAR(s.x, 1.0f, 1e-5f);
  EXPECT_NEAR(s.y, -3.0f, 1e-5f);
  EXPECT_NEAR(s.z, 2.0f, 1e-5f);
}

// Requests made before the effects exist are dropped, not stored. Once "Main" loads, the coin
// effect is there with an empty queue.
TEST_F(ReusableParticleSystemTest, RequestsBeforeMainHasLoadedDoNothing) {
  auto system = ReusableParticleSystem::Create(&settings);
  EXPECT_NO_THROW(system->PlayCoinCollectionFx({1, 2, 3}));
  EXPECT_NO_THROW(system->PlayLevelEndZoneGlowVfx({1, 2, 3}, {1, 1, 1}));
  EXPECT_EQ(system->CoinCollectionVfx(), nullptr);
  engine::SceneManager::CreateEmpty("Main");
  vantry::Commons::Utility::Scenes::OnMainSceneLoaded.Raise();
  EXPECT_EQ(system->CoinCollectionVfx()->QueuedCount(), 0u) << "nothing was kept from before";
}

// Settings are checked at creation, before any scene is loaded. A wrong type gives InvalidCast,
// and an unusable template name gives an error that carries the name of the field at fault.
TEST_F(ReusableParticleSystemTest, BadSettingsAreRejectedNamingWhatIsWrong) {
  vantry::Commons::Data::ISystemParameters other;
  EXPECT_THROW(
      {
        try {
          ReusableParticleSystem::Create(&other);
        } catch (const FrameworkError& e) {
          EXPECT_EQ(e.GetKind(), FrameworkError::Kind::InvalidCast);
          // Thrown again after the kind was checked, so the surrounding EXPECT_THROW still sees
          // the exception.
          throw;
        }
      },
      FrameworkError);
  // In each case one name is unusable and the other is a template that SetUp wrote, so the
  // reported field can only be the bad one.
  const struct {
    const char* field;
    std::string coin, glow;
  } cases[] = {{"coinCollectionVfxTemplate", "", "Glow"},
               {"levelEndZoneGlowVfxTemplate", "Sparkle", "NoSuchTemplate"},
               {"coinCollectionVfxTemplate", "../outside", "Glow"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    // Both names are set on each pass, which also clears the bad name left by the case before.
    settings.coinCollectionVfxTemplate = c.coin;
    settings.levelEndZoneGlowVfxTemplate = c.glow;
    try {
      ReusableParticleSystem::Create(&settings);
      ADD_FAILURE() << "accepted";
    } catch (const FrameworkError& e) {
      EXPECT_EQ(e.ParamName(), c.field);
    }
  }
}

}  // namespace
