// Loading the largest level scene as the game does: reading the scene file, creating its objects
// and components (rails with their spline tables, tube meshes, collider strips and collision
// trees; pickups, gates, slicers, trampolines; the level-end road of zones), the first frame that
// starts them, and the unload. Goal: under 10 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "gameplay/Utility/LayerMaskUtility.h"
#include "PalomirBuildInfo.h"

namespace {

// The level scene file of assets/scenes that is largest on disk.
std::string LargestLevelScene() {
  std::string best;
  std::uintmax_t bestSize = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(PALOMIR_ASSETS_DIR) / "scenes")) {
    const std::string name = entry.path().stem().string();
    if (name.rfind("Level_", 0) != 0 || entry.file_size() <= bestSize) continue;
    bestSize = entry.file_size();
    best = name;
  }
  return best;
}

void BM_LoadLargestLevel(benchmark::State& state) {
  engine::ResetEngineForTests();
  engine::Assets::SetRoot(PALOMIR_ASSETS_DIR);
  engine::Physics::LoadLayerSettings();
  vantry::Game::Utility::LayerMaskUtility::InitializeLayerMasks();
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  const std::string scene = LargestLevelScene();
  for (auto _ : state) {
    engine::SceneManager::LoadNow(scene);
    engine::Loop::RunFrame(1.0f / 60.0f);
    state.PauseTiming();
    engine::SceneManager::Unload(scene);
    engine::Loop::RunFrame(1.0f / 60.0f);
    state.ResumeTiming();
  }
  engine::Log::SetSink(nullptr);
  state.SetLabel(scene);
  engine::ResetEngineForTests();
}
BENCHMARK(BM_LoadLargestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
