// The rider on a level of 20 rails built in code: one whole rider fixed step (width checker,
// mover, rotator, then the simulation with its contact dispatch), and a whole level played
// headless frame by frame, launch to the fall at its end.
// Goals: a rider step well under a millisecond; a level simulated at least 1000 times faster
// than real time (the "x_realtime" counter).
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "framework/Init/GameSystems.h"
#include "framework/Player/PlayerEntity.h"
#include "framework/Utility/Timer/TimerUtility.h"
#include "gameplay/Player/RiderTrackKit.h"

namespace {

constexpr int kRails = 20;

// Twenty rails one after another: a landing stretch, a climb of 45 degrees over a gentle crest
// and a descent, each starting a little below the end of the one before.
void BuildLevel() {
  float z = -3, y = -1.5f;
  for (int i = 0; i < kRails; ++i) {
    rider_kit::Profile p = rider_kit::StartAt(z, y);
    rider_kit::AddStraight(p, 5, 10);
    rider_kit::AddBend(p, 5, -45, 6);
    rider_kit::AddStraight(p, -45, 3);
    rider_kit::AddBend(p, -45, 30, 19);
    rider_kit::AddStraight(p, 30, 12);
    rider_kit::MakeRail("Rail " + std::to_string(i), p, 3.0f);
    z = p.back().x + 4;
    y = p.back().y - 2;
  }
}

struct World {
  rider_kit::AbSession ab;
  rider_kit::Rider rider;

  World() {
    engine::ResetEngineForTests();
    // The rails have no material provider here: their warning is expected.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::GameObject::Create("Timers")->AddComponent<vantry::Commons::Utility::Timer::TimerUtility>();
    rider_kit::InstallLayers();
    ab.Install();
    BuildLevel();
    rider = rider_kit::Rider::Make();
  }
  ~World() {
    engine::ResetEngineForTests();
    engine::Log::SetSink(nullptr);
  }
  void Launch() {
    rider.StartLevel();
    rider.Tap();
    rider.Release();
  }
};

void BM_RiderCharacterFixedStep(benchmark::State& state) {
  World world;
  world.Launch();
  for (auto _ : state) {
    if (!world.rider.character->LevelInitiated()) {
      state.PauseTiming();
      world.Launch();
      state.ResumeTiming();
    }
    world.rider.character->OnPhysicsStep();
    engine::Physics::Step(engine::Time::FixedDeltaTime());
  }
}
BENCHMARK(BM_RiderCharacterFixedStep);

void BM_WholeLevelHeadless(benchmark::State& state) {
  World world;
  double simulated = 0, real = 0;
  for (auto _ : state) {
    world.Launch();
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    while (world.rider.character->LevelInitiated() && frames < 60 * 120) {
      engine::Loop::RunFrame(1.0f / 60.0f);
      ++frames;
    }
    real += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += frames / 60.0;
  }
  state.counters["simulated_s_per_level"] = simulated / static_cast<double>(state.iterations());
  state.counters["x_realtime"] = real > 0 ? simulated / real : 0;
}
BENCHMARK(BM_WholeLevelHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
