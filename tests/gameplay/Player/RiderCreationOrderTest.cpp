// The start-up makes the rider before the first level is created, so that it hears the power-up
// values PowerUpSystem sends once, in its first level-created handler (the rider's final-jump and
// coin effects play). The rider is made on purpose, not as a side effect of the camera rig's
// level-created handler touching it first.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/scene/ParticleSystemComponent.h"
#include "fakes/GameFixture.h"
#include "fakes/StartupSettings.h"
#include "framework/Gameplay/GameplayEvents/PowerUpEvents.h"
#include "framework/Init/GameInitializer.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/Support/SupportSystem.h"
#include "gameplay/Player/PlayerCharacter.h"

namespace {

using namespace vantry::Commons::Init;
using namespace vantry::Commons::Levels;
using namespace vantry::ProjectInitializer::Init;
using vantry::Commons::Support::SupportSystem;

class InstantService : public engine::Reflected, public SupportSystem::ISystem {
 public:
  std::string Name() const override { return "Instant"; }
  void Init(std::function<void(ISystem*)> onDone) override { onDone(this); }
};
ENGINE_REGISTER_TYPE(InstantService, "tests.RiderInstantService");

// The rider as the game's template builds it, reduced to what start-up touches.
constexpr const char* kRiderTemplate = R"({"objects": [
  {"id": 1, "name": "Player", "tag": "Player", "layer": "Player", "components": [
    {"type": "engine.Rigidbody", "fields": {"isKinematic": true}},
    {"type": "vantry.Game.Gameplay.Player.PlayerCharacter", "fields": {"finalJumpPowerUpVfx": {"ref": 3}, "coinPowerUpVfx": {"ref": 4}}}]},
  {"id": 2, "name": "Stick", "parent": 1, "layer": "Player", "components": [
    {"type": "engine.CapsuleCollider", "fields": {"radius": 0.12, "height": 5, "direction": 0}}]},
  {"id": 3, "name": "FinalJumpVfx", "parent": 1, "components": [{"type": "engine.render.ParticleSystem", "fields": {"playOnAwake": false}}]},
  {"id": 4, "name": "CoinVfx", "parent": 1, "components": [{"type": "engine.render.ParticleSystem", "fields": {"playOnAwake": false}}]}
]})";

class RiderCreationOrderTest : public testing_support::GameFixture, protected fakes::StartupSettings {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    StartTimers();
    StartAudio();
    WriteLevelScene("Level_0");
    WriteAsset("templates/PlayerDefault.json", kRiderTemplate);
    MakeStartupSettings(root_, {"Level_0"}, "tests.RiderInstantService");
  }

  void StartUp() {
    engine::GameObject* object = engine::GameObject::Create("Initializers");
    object->SetActive(false);
    auto* initializer = object->AddComponent<GameInitializer>();
    FillInitializer(*initializer, fxSettings);
    object->SetActive(true);
    GameInitializer::OnUIInitializationFinishSignal();
    GameSystems::SupportSystem->OnInitializationCompleted.Raise();
    Step(5);
  }
};

TEST_F(RiderCreationOrderTest, TheRiderExistsWhenPowerUpSystemSendsItsInitialValues) {
  using vantry::Game::Gameplay::PowerUpEvents;
  std::vector<std::string> seen;
  auto finalJump = PowerUpEvents::OnFinalJumpBoostUpdated.Subscribe([&](float, bool initEvent) {
    seen.push_back(std::string(initEvent ? "initial" : "later") +
                   (engine::GameObject::FindWithTag("Player") != nullptr ? " with rider" : " without rider"));
  });
  // The first handler of all: the rider is there before any system's level-created handler runs.
  auto created = LevelEvents::OnLevelCreated.Subscribe([&](int) {
    seen.push_back(engine::GameObject::FindWithTag("Player") != nullptr ? "level created with rider" : "level created without rider");
  });
  StartUp();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], "initial with rider");
  EXPECT_EQ(seen.front(), "level created with rider");
  engine::GameObject* rider = engine::GameObject::FindWithTag("Player");
  ASSERT_NE(rider, nullptr);
  auto* vfx = rider->GetTransform().Find("FinalJumpVfx")->Owner().GetComponent<engine::ParticleSystemComponent>();
  auto* coins = rider->GetTransform().Find("CoinVfx")->Owner().GetComponent<engine::ParticleSystemComponent>();
  EXPECT_TRUE(vfx->IsPlaying());  // the rider heard the initial final-jump value
  EXPECT_TRUE(coins->IsPlaying());
  PowerUpEvents::OnFinalJumpBoostUpdated.Unsubscribe(finalJump);
  LevelEvents::OnLevelCreated.Unsubscribe(created);
}

}  // namespace
