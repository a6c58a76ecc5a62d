#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <memory>

#include "app/Presentation.h"
#include "bench/BenchWindow.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneManager.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRenderer.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "screens/UI/Panel.h"
#include "screens/UI/UIFactory.h"

namespace {

using vantry::ProjectInitializer::UI::Panel;
using vantry::ProjectInitializer::UI::UIFactory;

// The game's UI canvas ("HomePreview" holds it with the factory, as "Main" does) with the given
// panels made from their templates and opened, over the first level's scene.
void BuildScreens(std::initializer_list<const char*> templates) {
  engine::SceneManager::LoadNow("Level_1");
  engine::SceneManager::LoadNow("HomePreview");
  for (const char* name : templates) {
    Panel* panel = UIFactory::Instance()->GetPanel<Panel>(name);
    panel->Initialize(nullptr, nullptr);
    panel->Open();
  }
}

}  // namespace

void RunFrames(benchmark::State& state, std::initializer_list<const char*> templates) {
  const std::unique_ptr<engine::Window> window = OpenBenchWindow(state);
  if (!window) return;
  engine::ResetEngineForTests();
  engine::GlRenderBackend backend;
  palomir::Presentation::Install(backend, [] { return glm::ivec2(540, 960); }, [&window] {
    window->SwapBuffers();
    glFinish();
  });
  BuildScreens(templates);
  int coins = 0;
  for (auto _ : state) {
    vantry::Game::UI::UIEvents::TriggerCurrencyAmountUpdated(coins += 7);
    engine::Loop::RunFrame(1.0f / 60.0f);
  }
  engine::ResetEngineForTests();
}

// Goal: under 8 ms a frame at 540x960 with Mesa's software renderer: the level HUD over a level,
// its coin counter counting. Needs a display: run it through xvfb-run (target bench_screens).
static void BM_HudFrameSoftwareGl(benchmark::State& state) { RunFrames(state, {"LevelPanel"}); }
BENCHMARK(BM_HudFrameSoftwareGl)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The same level without the HUD, to read the HUD's own share against.
static void BM_LevelFrameWithoutHudSoftwareGl(benchmark::State& state) { RunFrames(state, {}); }
BENCHMARK(BM_LevelFrameWithoutHudSoftwareGl)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The layout pass and draw list of every screen the window keeps open together at start-up (home,
// HUD, tutorial, start loading). Goal: under 0.3 ms.
static void BM_PanelLayoutAndDraw(benchmark::State& state) {
  engine::ResetEngineForTests();
  engine::Canvas::SetScreenSize({540, 960});
  BuildScreens({"HomePanel", "LevelPanel", "TutorialPanel", "StartLoadingPanel"});
  engine::DrawList list;
  for (auto _ : state) {
    engine::Canvas::ForceUpdateCanvases();
    list.Clear();
    engine::UiRenderer::Draw(list);
    benchmark::DoNotOptimize(list.Ui().data());
  }
  engine::ResetEngineForTests();
}
BENCHMARK(BM_PanelLayoutAndDraw)->Unit(benchmark::kMicrosecond);
