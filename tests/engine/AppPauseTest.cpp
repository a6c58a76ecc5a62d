/*
 * Broadcasts app pause and resume to the engine and checks what follows: live components hear it,
 * the settings store is written to disk, a trace line is emitted, and a flag records whether a
 * pause was the last event. The flag is cleared both by a following frame and by a resume. The
 * last test is about moving an object to a scene by name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Trace.h"
#include "fakes/EngineFixture.h"

namespace {

class PauseListener : public engine::Component {
 public:
  std::vector<bool> pauses;
  void OnAppPaused(bool paused) override { pauses.push_back(paused); }
};

class AppPauseTest : public testing_support::EngineFixture {};

TEST_F(AppPauseTest, PauseReachesLiveComponentsAndSavesTheSettingsStore) {
  // Puts the store under this test's own folder, so the file checks below don't see settings from
  // elsewhere.
  engine::KeyValueStore::ResetForTests(root_);
  auto* listener = engine::GameObject::Create("l")->AddComponent<PauseListener>();
  auto* inactive = engine::GameObject::Create("off")->AddComponent<PauseListener>();
  inactive->GetGameObject().SetActive(false);
  engine::KeyValueStore::SetInt("HapticDisabled", 1);
  // SetInt alone must leave no file; otherwise the check after the pause would prove nothing.
  ASSERT_FALSE(std::filesystem::exists(engine::KeyValueStore::FilePath()));
  engine::Loop::BroadcastAppPaused(true);
  EXPECT_TRUE(std::filesystem::exists(engine::KeyValueStore::FilePath()));
  engine::Loop::BroadcastAppPaused(false);
  EXPECT_EQ(listener->pauses, (std::vector<bool>{true, false}));
  EXPECT_TRUE(inactive->pauses.empty());
  engine::KeyValueStore::ResetForTests();
}

// The end of a run pauses the app unless a pause was the last thing that happened.
TEST_F(AppPauseTest, APauseIsTracedAndCountsAsTheLastEventUntilTheNextFrameBegins) {
  std::vector<std::string> trace;
  engine::Trace::SetEnabled(true);
  // The sink captures the local trace by reference, so it has to be removed before the test
  // returns.
  engine::Trace::SetSink([&](std::string_view c, std::string_view t) { trace.push_back(std::string(c) + " " + std::string(t)); });
  Frames(2);
  EXPECT_FALSE(engine::Loop::PausedSinceLastFrame());
  engine::Loop::BroadcastAppPaused(true);
  EXPECT_TRUE(engine::Loop::PausedSinceLastFrame());
  Frames(1);
  EXPECT_FALSE(engine::Loop::PausedSinceLastFrame()) << "a frame ran after the pause";
  engine::Loop::BroadcastAppPaused(true);
  engine::Loop::BroadcastAppPaused(false);
  EXPECT_FALSE(engine::Loop::PausedSinceLastFrame()) << "resumed";
  engine::Trace::SetSink(nullptr);
  engine::Trace::SetEnabled(false);
  // Three broadcasts give three lines; the frames run in between add none.
  EXPECT_EQ(trace, (std::vector<std::string>{"app paused", "app paused", "app resumed"}));
}

TEST_F(AppPauseTest, MoveToSceneByNameNeedsALoadedScene) {
  engine::GameObject* obj = engine::GameObject::Create("rider");
  engine::SceneManager::CreateEmpty("Level_2");
  EXPECT_TRUE(engine::SceneManager::MoveToScene(*obj, "Level_2"));
  EXPECT_EQ(obj->GetScene()->Name(), "Level_2");
  // No scene called Main is loaded here, so the move answers false and the object stays where it
  // was.
  EXPECT_FALSE(engine::SceneManager::MoveToScene(*obj, "Main"));
  EXPECT_EQ(obj->GetScene()->Name(), "Level_2");
}

}  // namespace
