#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <memory>

#include "app/Presentation.h"
#include "bench/BenchWindow.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneManager.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Window.h"

namespace {

// One whole frame of assets/scenes/Demo.json (scene components, tweens, particles, UI layout and
// drawing) through the executable's presentation, as a player's frame pays it.
void RunDemoFrames(benchmark::State& state, engine::RenderBackend& backend, std::function<void()> afterRender) {
  engine::ResetEngineForTests();
  palomir::Presentation::Install(backend, [] { return glm::ivec2(540, 960); }, std::move(afterRender));
  engine::SceneManager::LoadNow("Demo");
  for (auto _ : state) engine::Loop::RunFrame(1.0f / 60.0f);
  engine::ResetEngineForTests();
}

}  // namespace

// Goal: under 16.7 ms a frame (60 fps) at 540x960 with Mesa's software renderer. Needs a display:
// run it through xvfb-run (target bench_scene); skipped without one.
static void BM_DemoSceneFrameSoftwareGl(benchmark::State& state) {
  const std::unique_ptr<engine::Window> window = OpenBenchWindow(state);
  if (!window) return;
  engine::GlRenderBackend backend;
  RunDemoFrames(state, backend, [&window] {
    window->SwapBuffers();
    glFinish();
  });
}
BENCHMARK(BM_DemoSceneFrameSoftwareGl)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The same frame headless: everything but the pixels.
static void BM_DemoSceneFrameHeadless(benchmark::State& state) {
  engine::NullRenderBackend backend;
  RunDemoFrames(state, backend, {});
}
BENCHMARK(BM_DemoSceneFrameHeadless)->Unit(benchmark::kMicrosecond);
