// A hidden window without vsync for the GL benchmarks, or none (the benchmark is skipped with
// the reason) when there is no display.
#pragma once
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/render/Window.h"

inline std::unique_ptr<engine::Window> OpenBenchWindow(benchmark::State& state) {
  engine::WindowOptions options;
  options.hidden = true;
  options.vsync = false;
  try {
    return std::make_unique<engine::Window>(options);
  } catch (const engine::WindowError& e) {
    state.SkipWithError(e.what());
    return nullptr;
  }
}
