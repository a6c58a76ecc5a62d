/*
 * Plays one level to success, moves on to the next, and compares the level lines of the captured
 * trace with the full expected sequence. The level system runs over several steps, so the test
 * waits for each recorded event before it gives the next command. The scene names deliberately
 * differ from the indexes, which shows that both are written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "fakes/GameFixture.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/Levels/LevelSystem.h"
#include "framework/Levels/PerSceneLevelWorldParametersWithTutorialStart.h"
#include "framework/Player/PlayerEntity.h"

namespace {

using vantry::Commons::Levels::LevelEvents;
using vantry::Commons::Levels::LevelScenes;
using vantry::Commons::Levels::LevelSystem;
using vantry::Commons::Levels::PerSceneLevelWorldParametersWithTutorialStart;
using vantry::Commons::Player::PlayerEntity;

class LevelTraceTest : public testing_support::GameFixture {};

// Keeps the lines that begin with "level ", in their original order, so other trace output cannot
// upset the comparison. rfind with position 0 tests the start of the line only.
std::vector<std::string> LevelLines(const std::vector<std::string>& traces) {
  std::vector<std::string> out;
  std::copy_if(traces.begin(), traces.end(), std::back_inserter(out),
               [](const std::string& line) { return line.rfind("level ", 0) == 0; });
  return out;
}

// The index counts from 0 and the scene files from wherever the list starts: a reader of the
// trace must not have to work out which file index 1 played.
TEST_F(LevelTraceTest, LevelLinesNameTheIndexAndTheScene) {
  StartTimers();
  WriteEmptyScene("Main");
  engine::SceneManager::LoadNow("Main");
  WriteLevelScene("Level_5");
  WriteLevelScene("Level_9");
  WriteRiderTemplate();
  // The level system receives a pointer to this local. It is declared before levels and so
  // destroyed after it.
  PerSceneLevelWorldParametersWithTutorialStart worldParameters;
  worldParameters.scenes.asset = std::make_shared<LevelScenes>();
  worldParameters.scenes.asset->names = {"Level_5", "Level_9"};
  auto levels = std::make_unique<LevelSystem>();
  levels->Initialize(0.0f, 0.0f, "vantry.Commons.Levels.Level", "vantry.Commons.Levels.PerSceneLevelWorld", &worldParameters);
  // Capturing starts before SetupLevel, so the "created" line of level 0 is included.
  CaptureTrace();
  RecordLevelEvents();

  levels->SetupLevel(true);
  StepUntil([&] { return !events.empty() && events.back() == "started 0"; });
  dynamic_cast<PlayerEntity*>(PlayerEntity::Current())->CompleteLevel();
  StepUntil([&] { return !events.empty() && events.back() == "resulted 0 ok"; });
  // The old level must be destroyed before the next one is created, as the expected lines show.
  levels->StartNextLevel(true);
  StepUntil([&] { return !events.empty() && events.back() == "started 1"; });

  EXPECT_EQ(LevelLines(traces),
            (std::vector<std::string>{"level created index 0 scene Level_5", "level started index 0 scene Level_5",
                                      "level resulting index 0 scene Level_5 success",
                                      "level resulted index 0 scene Level_5 success",
                                      "level destroying index 0 scene Level_5", "level destroyed index 0 scene Level_5",
                                      "level created index 1 scene Level_9", "level started index 1 scene Level_9"}));
  // Waits until the scene is really gone, so no level is left half unloaded when the locals are
  // destroyed.
  levels->ClearLevel();
  StepUntil([&] { return engine::SceneManager::Find("Level_9") == nullptr; });
}

}  // namespace
