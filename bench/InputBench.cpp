#include <benchmark/benchmark.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"

// The per-frame input step of a headless run: poll the script and update the polling state.
// A frame with nothing due must cost next to nothing; a busy script drags every frame.
static void BM_InputFrameScripted(benchmark::State& state) {
  std::string script;
  const bool busy = state.range(0) != 0;
  if (busy) {
    script = "0 down 100 100\n";
    for (int frame = 1; frame < 100000; ++frame) {
      script += std::to_string(frame / 60.0) + " drag " + std::to_string(100 + frame % 300) + " 200\n";
    }
  }
  engine::ScriptedInputSource source = engine::ScriptedInputSource::Parse(script, "bench.input");
  engine::Input::SetSource(&source);
  int frame = 0;
  for (auto _ : state) {
    engine::Input::BeginFrame(frame / 60.0);
    benchmark::DoNotOptimize(engine::Input::PointerPosition());
    if (++frame == 99000) {  // Rewind before the script runs out.
      state.PauseTiming();
      source = engine::ScriptedInputSource::Parse(script, "bench.input");
      frame = 0;
      state.ResumeTiming();
    }
  }
  engine::Input::ResetForTests();
}
BENCHMARK(BM_InputFrameScripted)->Arg(0)->Arg(1);
