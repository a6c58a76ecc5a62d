#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include "bench/BenchWindow.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderDemo.h"
#include "engine/render/Window.h"
#include "PalomirBuildInfo.h"

// Goal: one frame of the demo at 540x960 under Mesa's software renderer in under 16.7 ms
// (60 frames a second). Needs a display: run it through xvfb-run (target bench_render).
static void BM_DemoFrameSoftwareGl(benchmark::State& state) {
  const std::unique_ptr<engine::Window> window = OpenBenchWindow(state);
  if (!window) return;
  engine::GlRenderBackend backend;
  engine::RenderDemo demo(PALOMIR_ASSETS_DIR);
  engine::DrawList list;
  const glm::ivec2 size = window->DrawableSize();
  for (auto _ : state) {
    list.Clear();
    demo.Fill(list, 1.0f / 60.0f, size.x, size.y);
    backend.Render(list, size.x, size.y);
    window->SwapBuffers();
    glFinish();
  }
}
BENCHMARK(BM_DemoFrameSoftwareGl)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The CPU side alone (scene fill, particles, text layout), as a headless run pays it.
static void BM_DemoFrameHeadless(benchmark::State& state) {
  engine::NullRenderBackend backend;
  engine::RenderDemo demo(PALOMIR_ASSETS_DIR);
  engine::DrawList list;
  for (auto _ : state) {
    list.Clear();
    demo.Fill(list, 1.0f / 60.0f, 540, 960);
    backend.Render(list, 540, 960);
  }
}
BENCHMARK(BM_DemoFrameHeadless)->Unit(benchmark::kMicrosecond);
