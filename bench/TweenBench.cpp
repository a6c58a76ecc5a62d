/*
 * Times Tweens::Update over looping tweens that write into a local vector of floats, first as
 * single yoyo tweens and then as two-leg sequences, with Tweens::Reset clearing the shared tween
 * state before and after each run.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/tween/Tweens.h"

// One frame of many running tweens: the per-frame cost of the tween phase (no allocation).
static void BM_TweenFrame(benchmark::State& state) {
  engine::Tweens::Reset();
  std::vector<float> values(static_cast<size_t>(state.range(0)), 0.0f);
  for (float& v : values) {
    // Both lambdas keep a reference to one element, so the vector gets its full size first and
    // must not grow while the tweens exist.
    engine::Tweens::To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, 1.0f, 1.0f)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  for (auto _ : state) {
    engine::Tweens::Update(0.016f, 0.016f);
    benchmark::DoNotOptimize(values.data());
  }
  // Must come before values goes out of scope, because the looping tweens still refer to its
  // elements.
  engine::Tweens::Reset();
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000);

// Looping sequences of two legs each, like the multiplier-bar cursor.
static void BM_SequenceFrame(benchmark::State& state) {
  engine::Tweens::Reset();
  std::vector<float> values(static_cast<size_t>(state.range(0)), 0.0f);
  for (float& v : values) {
    auto get = [&v] { return v; };
    auto set = [&v](const float& x) { v = x; };
    engine::Sequence seq = engine::Tweens::NewSequence();
    seq.Append(engine::Tweens::To<float>(get, set, 1.0f, 1.0f)).Append(engine::Tweens::To<float>(get, set, -1.0f, 1.0f));
    seq.SetLoops(-1);
  }
  for (auto _ : state) {
    engine::Tweens::Update(0.016f, 0.016f);
    benchmark::DoNotOptimize(values.data());
  }
  engine::Tweens::Reset();
}
BENCHMARK(BM_SequenceFrame)->Arg(100);
