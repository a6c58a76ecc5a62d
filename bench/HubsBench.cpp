#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "framework/Events/Event.h"
#include "framework/Utility/Timer/TimerUtility.h"

namespace {

struct Counter {
  int total = 0;
  void Add(float value) { total += static_cast<int>(value); }
};

}  // namespace

// Per-step events (stick length, magnet timer) are raised from the physics step: a raise must
// stay a handful of indirect calls, with no allocation.
static void BM_EventRaiseThreeHandlers(benchmark::State& state) {
  vantry::Commons::Events::Event<float> event;
  std::vector<Counter> counters(3);
  for (Counter& c : counters) event.Subscribe<&Counter::Add>(&c);
  for (auto _ : state) event.Raise(1.0f);
  benchmark::DoNotOptimize(counters[0].total);
}
BENCHMARK(BM_EventRaiseThreeHandlers);

// One frame of the timer utility with many pending timers that report progress: the steady
// frame must not allocate or build text.
static void BM_TimerTickPendingTimers(benchmark::State& state) {
  using namespace vantry::Commons::Utility::Timer;
  TimerUtility timers;
  float sink = 0;
  for (int i = 0; i < state.range(0); ++i) {
    timers.RegisterTimer(1e9f, CountdownScope::Game, {}, [&sink](const std::string&, float f) { sink += f; });
  }
  std::uint64_t frame = 0;
  double real = 0;
  for (auto _ : state) {
    real += 0.016;
    timers.Tick(0.016f, real, ++frame);
  }
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_TimerTickPendingTimers)->Arg(16)->Arg(256);
