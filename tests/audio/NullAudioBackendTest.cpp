// The headless back end: audio time moves exactly by what the caller advances.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "fakes/CaseNames.h"
#include "fakes/LogCapture.h"

namespace {

using engine::AudioClip;
using engine::AudioEngine;
using engine::AudioSource;

// One second of sound at 22050 Hz.
std::shared_ptr<const AudioClip> OneSecond() {
  return AudioClip::FromSamples("second", 22050, 1, std::vector<float>(22050, 0.25f));
}

// The engine has no device and no thread of its own to move time: sources progress only when a
// test calls Advance, so the results do not depend on the wall clock.
class NullAudio : public ::testing::Test {
 protected:
  AudioSource& Source(float pitch = 1.0f, bool loop = false) {
    AudioSource& s = engine_->CreateSource();
    s.SetClip(OneSecond());
    s.SetPitch(pitch);
    s.SetLoop(loop);
    return s;
  }
  std::unique_ptr<AudioEngine> engine_ = AudioEngine::CreateHeadless();
};

TEST_F(NullAudio, ClockIsTheExactSumOfAdvancedTime) {
  EXPECT_STREQ(engine_->BackendName(), "null");
  // Zero and negative steps must leave the clock alone. The comparison is exact because expected
  // is built from the same additions in the same order.
  const double steps[] = {0.02, 1.0 / 60, 0.25, 0.0, -1.0, 1.0 / 30};
  double expected = 0.0;
  for (double dt : steps) {
    engine_->Advance(dt);
    if (dt > 0) expected += dt;
    EXPECT_EQ(engine_->Clock(), expected);
  }
}

TEST_F(NullAudio, DelayedSourcePlaysThroughItsDelayThenForTheClipLength) {
  AudioSource& s = Source();
  s.PlayDelayed(0.5);
  EXPECT_TRUE(s.IsPlaying());
  engine_->Advance(0.25);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_EQ(s.Time(), 0.0) << "the clip has not begun during the delay";
  // The first 0.25 s of this step finishes the delay and the other 0.25 s goes to the clip, so one
  // step has to be split between the two.
  engine_->Advance(0.5);  // delay over, a quarter of the clip played
  EXPECT_DOUBLE_EQ(s.Time(), 0.25);
  engine_->Advance(0.5);
  EXPECT_TRUE(s.IsPlaying());
  engine_->Advance(0.25);
  EXPECT_FALSE(s.IsPlaying());
}

// The one-second clip lasts 1 / pitch seconds: at pitch 2.5 that is 0.4, between the 0.375 and
// 0.40625 of its case. The times are multiples of 1/32, which doubles hold exactly.
struct EndCase {
  float pitch;
  double stillPlayingAt;
  double endedAt;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << "pitch " << c.pitch; }

class NullAudioOneShot : public NullAudio, public ::testing::WithParamInterface<EndCase> {};

TEST_P(NullAudioOneShot, EndsWhenItsSamplesEndAtItsPitch) {
  const auto [pitch, stillPlayingAt, endedAt] = GetParam();
  AudioSource& s = Source(pitch);
  s.Play();
  engine_->Advance(stillPlayingAt);
  EXPECT_TRUE(s.IsPlaying());
  // Advance takes a step, not a point in time, so only the difference is passed.
  engine_->Advance(endedAt - stillPlayingAt);
  EXPECT_FALSE(s.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Pitches, NullAudioOneShot,
                         ::testing::Values(EndCase{1.0f, 0.96875, 1.0}, EndCase{2.0f, 0.46875, 0.5},
                                           EndCase{2.5f, 0.375, 0.40625}, EndCase{0.5f, 1.96875, 2.0}),
                         fakes::NameFromPrint());

TEST_F(NullAudio, LoopKeepsPlayingAndWrapsItsTime) {
  AudioSource& s = Source(1.0f, true);
  s.Play();
  engine_->Advance(2.75);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_DOUBLE_EQ(s.Time(), 0.75);
}

TEST_F(NullAudio, StoppedAndDestroyedSourcesNoLongerPlay) {
  AudioSource& a = Source();
  AudioSource& b = Source(1.0f, true);
  a.Play();
  b.Play();
  a.Stop();
  // The reference b is dead from here on, so only a is asked about its state.
  engine_->DestroySource(b);
  engine_->Advance(0.5);
  EXPECT_FALSE(a.IsPlaying());
}

TEST(AudioDevice, WithoutADeviceFallsBackToTheNullBackEndWithOneWarning) {
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  // Copied because the setenv below may invalidate the pointer that getenv returned.
  const std::string saved = previous ? previous : "";
  setenv("SDL_AUDIODRIVER", "palomir-no-such-driver", 1);
  std::unique_ptr<AudioEngine> engine;
  std::vector<std::string> warnings;
  {
    fakes::LogCapture log;
    engine = AudioEngine::CreateWithDevice();
    for (const auto& line : log.Lines()) {
      if (line.level == engine::LogLevel::Warning) warnings.push_back(line.text);
    }
  }
  // Restored before the assertions, since a failed ASSERT returns at once and would leave the
  // made-up driver name to later tests. A variable that was not set is removed again instead of
  // being set to an empty string.
  if (previous) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }

  EXPECT_STREQ(engine->BackendName(), "null");
  // Exactly one warning is allowed, and the ASSERT also guards the access to warnings[0].
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("No audio device"), std::string::npos) << warnings[0];
  AudioSource& s = engine->CreateSource();
  s.SetClip(OneSecond());
  s.Play();
  engine->Advance(1.0);
  EXPECT_FALSE(s.IsPlaying()) << "the fallback keeps time like the headless engine";
}

}  // namespace
