// Mixing cost per second of audio with 24 voices (the game's pool size, all busy). Goal: under
// 10 ms per second of audio (1% of one core), at pitch 1.0 and at the game's highest, 2.5.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace {

constexpr int kVoices = 24;
constexpr int kBlockFrames = 512;

void BM_MixOneSecond(benchmark::State& state) {
  const float pitch = static_cast<float>(state.range(0)) / 10.0f;
  auto engine = engine::AudioEngine::CreateHeadless(48000);
  std::vector<float> samples(22050);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(0.05f * static_cast<float>(i));
  const auto clip = engine::AudioClip::FromSamples("tone", 22050, 1, samples);
  for (int v = 0; v < kVoices; ++v) {
    engine::AudioSource& s = engine->CreateSource();
    s.SetClip(clip);
    s.SetLoop(true);
    s.SetPitch(pitch);
    s.SetVolume(0.05f);
    s.Play();
  }
  std::vector<float> out(2 * kBlockFrames);
  const int blocks = engine->OutputRate() / kBlockFrames + 1;
  for (auto _ : state) {
    for (int b = 0; b < blocks; ++b) engine->Render(out.data(), kBlockFrames);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel("per second of audio, 24 voices");
}

}  // namespace

// Argument: pitch x 10.
BENCHMARK(BM_MixOneSecond)->Arg(10)->Arg(25)->Unit(benchmark::kMillisecond);
