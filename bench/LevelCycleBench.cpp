/*
 * Times a level's full life, from set-up to its destroyed event, on a generated scene. The scene
 * files go to a temporary folder, which must exist and be set as the assets root before the first
 * load. Each pass asks the level system for a change, then runs frames until a counter fed by the
 * matching level event shows that it has happened. Afterwards the handlers are removed, the engine
 * is reset and the folder is deleted.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DataFolder.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/Levels/LevelSystem.h"
#include "framework/Levels/PerSceneLevelWorldParametersWithTutorialStart.h"
#include "framework/Utility/Timer/TimerUtility.h"

namespace {

using vantry::Commons::Levels::LevelEvents;

// Writes a private assets folder with "Main", the rider and a level scene of `objects` objects
// (a property holder and nested scenery objects in groups of ten).
std::filesystem::path WriteAssets(int objects) {
  // The process id in the name keeps two runs at the same time out of each other's files.
  const auto root = std::filesystem::temp_directory_path() / ("palomir-bench-levels-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "scenes");
  std::filesystem::create_directories(root / "templates");
  std::filesystem::create_directories(root / "data");
  std::ofstream(root / "scenes/Main.json") << R"({"objects": []})";
  std::ofstream(root / "templates/PlayerDefault.json")
      << R"({"objects": [{"id": 1, "name": "Rider", "components": [{"type": "vantry.Commons.Player.PlayerEntity"}]}]})";
  std::ofstream level(root / "scenes/Level_1.json");
  level << R"({"objects": [{"id": 1, "name": "Props", "components": [{"type": "vantry.Game.Levels.PalomirLevelProperties"}]})";
  for (int i = 2; i <= objects; ++i) {
    level << ",\n{\"id\": " << i << ", \"name\": \"Piece" << i << "\", \"position\": [" << i << ", 0, 0]";
    // Ids 2, 12, 22 and so on are group roots, written before their children. For i = 15, (15 - 2)
    // % 10 is 3, so the parent is 12.
    if (i % 10 != 2) level << ", \"parent\": " << (i - (i - 2) % 10);
    level << "}";
  }
  level << "]}";
  return root;
}

// One level's set-up, scene load, created event, tear-down, unload and destroyed event.
void BM_LevelCycle(benchmark::State& state) {
  engine::ResetEngineForTests();
  const auto root = WriteAssets(static_cast<int>(state.range(0)));
  engine::Assets::SetRoot(root);
  engine::DataFolder::SetOverride(root / "data");
  engine::SceneManager::CreateEmpty("Timers");
  engine::GameObject::Create("Timers", engine::SceneManager::Find("Timers"))
      ->AddComponent<vantry::Commons::Utility::Timer::TimerUtility>();
  engine::SceneManager::LoadNow("Main");

  // Declared before the level system, which is handed its address, so that it is destroyed after
  // it.
  vantry::Commons::Levels::PerSceneLevelWorldParametersWithTutorialStart parameters;
  parameters.scenes.asset = std::make_shared<vantry::Commons::Levels::LevelScenes>();
  parameters.scenes.asset->names = {"Level_1"};
  vantry::Commons::Levels::LevelSystem levels;
  levels.Initialize(0, 0, "vantry.Commons.Levels.Level", "vantry.Commons.Levels.PerSceneLevelWorld", &parameters);
  int created = 0;
  int destroyed = 0;
  auto createdToken = LevelEvents::OnLevelCreated.Subscribe([&](int) { ++created; });
  auto destroyedToken = LevelEvents::OnLevelDestroyed.Subscribe([&](int) { ++destroyed; });

  for (auto _ : state) {
    // Both targets are taken before the calls, so an event raised inside the call itself also
    // counts and its loop then runs no frame.
    const int wantCreated = created + 1;
    const int wantDestroyed = destroyed + 1;
    levels.SetupLevel(true);
    while (created < wantCreated) engine::Loop::RunFrame(1.0f / 60.0f);
    levels.ClearLevel();
    while (destroyed < wantDestroyed) engine::Loop::RunFrame(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations());
  // The handlers hold references to this function's locals, so they must be gone before it
  // returns.
  LevelEvents::OnLevelCreated.Unsubscribe(createdToken);
  LevelEvents::OnLevelDestroyed.Unsubscribe(destroyedToken);
  engine::ResetEngineForTests();
  engine::DataFolder::SetOverride({});
  std::error_code ec;
  // With an error code a failed delete does not throw.
  std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_LevelCycle)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
