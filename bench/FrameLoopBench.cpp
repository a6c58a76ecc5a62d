#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"

namespace {

class Ticking : public engine::Component {
 public:
  void OnFrame() override { benchmark::DoNotOptimize(++ticks); }
  int ticks = 0;
};

class Idle : public engine::Component {};

// One frame with `ticking` components that have a frame callback and `idle` that do not. The
// per-callback cost is reported as ns per ticking component; idle components must add nothing.
void BM_FrameLoop(benchmark::State& state) {
  engine::ResetEngineForTests();
  const int ticking = static_cast<int>(state.range(0));
  const int idle = static_cast<int>(state.range(1));
  for (int i = 0; i < ticking; ++i) engine::GameObject::Create("t")->AddComponent<Ticking>();
  for (int i = 0; i < idle; ++i) engine::GameObject::Create("i")->AddComponent<Idle>();
  engine::Loop::RunFrame(1.0f / 60.0f);  // starts
  for (auto _ : state) engine::Loop::RunFrame(1.0f / 60.0f);
  // Seconds per frame callback (printed with an SI prefix, e.g. "6n" = 6 ns).
  state.counters["s_per_callback"] = benchmark::Counter(
      static_cast<double>(ticking > 0 ? ticking : 1),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  engine::ResetEngineForTests();
}
BENCHMARK(BM_FrameLoop)->Args({10000, 0})->Args({10000, 10000})->Args({0, 10000})->Unit(benchmark::kMicrosecond);

}  // namespace
