/*
 * Runs the Scenes component in a small game built from written scene assets and checks when Main
 * is loaded, made active and reloaded. SetUp writes an Init scene with a TimerUtility and a Scenes
 * object, subscribes two load counters and loads Init. The tests then step frames and compare the
 * counters with the loaded scenes.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "fakes/GameFixture.h"
#include "framework/Utility/Lifecycle.h"
#include "framework/Utility/Scenes.h"

namespace {

using vantry::Commons::Utility::Lifecycle;
using vantry::Commons::Utility::Scenes;

class ScenesTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    WriteAsset("scenes/Init.json", R"({"objects": [
      {"id": 1, "name": "Timers", "components": [{"type": "vantry.Commons.Utility.Timer.TimerUtility"}]},
      {"id": 2, "name": "Loader", "components": [{"type": "vantry.Commons.Utility.Scenes"}]}]})");
    WriteEmptyScene("Main");
    WriteEmptyScene("Level_1");
    // Subscribed before Init is loaded, because its event is raised during that load and would
    // otherwise be missed.
    mainLoaded = Scenes::OnMainSceneLoaded.Subscribe([this] { ++mainLoads; });
    initLoaded = Scenes::OnInitSceneLoaded.Subscribe([this] { ++initLoads; });
    engine::SceneManager::LoadNow("Init");
  }
  void TearDown() override {
    // The events are static and outlive the fixture, so a subscription left behind would call into
    // a destroyed test.
    Scenes::OnMainSceneLoaded.Unsubscribe(mainLoaded);
    Scenes::OnInitSceneLoaded.Unsubscribe(initLoaded);
    GameFixture::TearDown();
  }
  static bool MainIsLoaded() { return engine::SceneManager::Find("Main") != nullptr; }

  int mainLoads = 0;
  int initLoads = 0;
  vantry::Commons::Events::EventToken mainLoaded, initLoaded;
};

TEST_F(ScenesTest, MainLoadsAfterTwoSecondsOfGameTimeAndBecomesTheActiveScene) {
  EXPECT_EQ(initLoads, 1);
  Step(118);  // 1.97 s
  EXPECT_FALSE(MainIsLoaded());
  // 122 frames in all, about 2.03 s, just past the delay.
  Step(4);
  ASSERT_TRUE(MainIsLoaded());
  EXPECT_EQ(&engine::SceneManager::Active(), engine::SceneManager::Find("Main"));
  EXPECT_EQ(mainLoads, 1);
  // Another two seconds would expose a delay timer that fires repeatedly.
  Step(120);
  EXPECT_EQ(mainLoads, 1);
}

TEST_F(ScenesTest, TheDelayIsGameTimeSoAStoppedGameWaits) {
  engine::Time::SetTimeScale(0.0f);
  Step(300);
  EXPECT_FALSE(MainIsLoaded());
  engine::Time::SetTimeScale(1.0f);
  StepUntil(MainIsLoaded);
  EXPECT_EQ(mainLoads, 1);
}

TEST_F(ScenesTest, EveryLoadedSceneBecomesActiveSoNewObjectsGoIntoIt) {
  StepUntil(MainIsLoaded);
  engine::SceneManager::LoadAdditive("Level_1");
  Step();
  engine::GameObject* made = engine::GameObject::Create("Made");
  EXPECT_EQ(made->GetScene()->Name(), "Level_1");
  EXPECT_EQ(mainLoads, 1);
}

TEST_F(ScenesTest, ReloadUnloadsMainAndLoadsItAgain) {
  StepUntil(MainIsLoaded);
  Lifecycle::TriggerReloadGame();
  // The reload takes two frames: the first unloads Main and the second brings it back.
  Step();
  EXPECT_FALSE(MainIsLoaded());
  Step();
  EXPECT_TRUE(MainIsLoaded());
  EXPECT_EQ(mainLoads, 2);
}

}  // namespace
