#include <benchmark/benchmark.h>

#include "engine/platform/Trace.h"

// A disabled trace line must cost next to nothing: hot paths call it unconditionally.
static void BM_DisabledTraceLine(benchmark::State& state) {
  engine::Trace::SetEnabled(false);
  for (auto _ : state) engine::Trace::Line("level", "started 1");
}
BENCHMARK(BM_DisabledTraceLine);
