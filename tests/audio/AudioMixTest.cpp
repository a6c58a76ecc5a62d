// The device back end's mixing code, driven without a device: exact samples for known clips,
// pitches, volumes, groups and positions.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlAudioBackend.h"
#include "fakes/CaseNames.h"

namespace {

using engine::AudioClip;
using engine::AudioEngine;
using engine::AudioSource;

// Output rate of the engines in these tests. A clip at this rate and pitch 1 advances one clip
// frame per output frame, so expected samples can be read straight off the clip.
constexpr int kRate = 48000;

// Mono clip whose sample k is k * 0.001: the output shows exactly where the cursor read.
std::shared_ptr<const AudioClip> Ramp(int rate, int frames = 4000) {
  // The default 4000 frames outlast every ramp test here: the fastest read, pitch 2.5 over 300
  // output frames, gets to about clip frame 750.
  std::vector<float> s(frames);
  for (int k = 0; k < frames; ++k) s[k] = 0.001f * k;
  return AudioClip::FromSamples("ramp", rate, 1, std::move(s));
}

// Stereo samples are interleaved, left then right, so the vector holds 2 * frames values.
// Different levels per side show whether the mixer keeps the channels apart.
std::shared_ptr<const AudioClip> Constant(float left, float right, int rate, int frames) {
  std::vector<float> s;
  for (int k = 0; k < frames; ++k) {
    s.push_back(left);
    s.push_back(right);
  }
  return AudioClip::FromSamples("constant", rate, 2, std::move(s));
}

class AudioMix : public ::testing::Test {
 protected:
  // Renders one block and returns it as interleaved stereo: the left sample of frame i is out[2 *
  // i], the right one out[2 * i + 1]. The 123 fill is far outside full scale, so a sample the
  // mixer leaves unwritten, even one that should be silent, fails the checks. Successive calls
  // continue from where the last block ended.
  std::vector<float> Render(int frames) {
    std::vector<float> out(2 * frames, 123.0f);
    engine_->Render(out.data(), frames);
    return out;
  }
  // Sets up a source without starting it, so a test can still change loop, output or position
  // before Play. The engine keeps the source; the caller gets a reference that is good until
  // DestroySource.
  AudioSource& Source(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, float pitch = 1.0f) {
    AudioSource& s = engine_->CreateSource();
    s.SetClip(std::move(clip));
    s.SetVolume(volume);
    s.SetPitch(pitch);
    return s;
  }
  std::unique_ptr<AudioEngine> engine_ = AudioEngine::CreateHeadless(kRate);
};

// Goes through the byte-stream entry point of the SDL back end instead of the engine, so it also
// covers the conversion from a byte count to frames.
TEST(AudioDeviceMixing, TwoSourcesSumAtTheirPitchAndVolumeInTheDeviceStream) {
  engine::AudioRenderer renderer(kRate);
  // Ramp at pitch 2, volume 0.5: frame i reads clip frame 2i -> 0.5 * 0.002 i.
  AudioSource& ramp = renderer.CreateSource();
  ramp.SetClip(Ramp(kRate));
  ramp.SetVolume(0.5f);
  ramp.SetPitch(2.0f);
  ramp.Play();
  // Stereo constant at half the output rate, volume 0.25.
  AudioSource& constant = renderer.CreateSource();
  constant.SetClip(Constant(0.2f, -0.1f, kRate / 2, 1000));
  constant.SetVolume(0.25f);
  constant.Play();

  constexpr int kFrames = 200;
  std::vector<float> stream(2 * kFrames, 123.0f);
  // The length is in bytes, not samples or frames: 200 stereo frames are 400 floats, or 1600
  // bytes.
  engine::SdlAudioBackend::FillStream(&renderer, reinterpret_cast<unsigned char*>(stream.data()),
                                      static_cast<int>(stream.size() * sizeof(float)));
  for (int i = 0; i < kFrames; ++i) {
    // The constant adds 0.25 * 0.2 = 0.05 on the left and 0.25 * -0.1 = -0.025 on the right. At
    // frame 100 the ramp gives 0.1, so the sums are 0.15 and 0.075.
    ASSERT_NEAR(stream[2 * i], 0.001f * i + 0.05f, 1e-6f) << i;
    ASSERT_NEAR(stream[2 * i + 1], 0.001f * i - 0.025f, 1e-6f) << i;
  }
  EXPECT_DOUBLE_EQ(renderer.Clock(), static_cast<double>(kFrames) / kRate);
}

struct PitchCase {
  float pitch;
  int clipRate;
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the same
// namespace as PitchCase.
void PrintTo(const PitchCase& c, std::ostream* os) { *os << "pitch " << c.pitch << " of a " << c.clipRate << " Hz clip"; }

class AudioMixPitch : public AudioMix, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(AudioMixPitch, ReadsTheClipAtPitchTimesRateRatioWithLinearInterpolation) {
  const auto [pitch, clipRate] = GetParam();
  AudioSource& s = Source(Ramp(clipRate), 0.5f, pitch);
  s.Play();
  // Clip frames passed per output frame. Pitch 0.75 at 22050 Hz gives 0.75 * 22050 / 48000, about
  // 0.3445, so output frame 100 reads clip position 34.45. Linear interpolation on a straight ramp
  // gives exactly the value at that fractional position, which is why one formula fits every case.
  const double step = pitch * static_cast<double>(clipRate) / kRate;
  const auto out = Render(300);
  for (int i = 0; i < 300; ++i) {
    const float expected = static_cast<float>(0.5 * 0.001 * step * i);
    ASSERT_NEAR(out[2 * i], expected, 2e-6f) << "frame " << i;
    ASSERT_EQ(out[2 * i], out[2 * i + 1]) << "mono plays on both sides";
  }
  // Time is measured in the clip's own seconds, so the clip rate cancels out: at pitch 0.75, 300
  // output frames make 300 * 0.75 / 48000 = 0.0046875 s.
  EXPECT_NEAR(s.Time(), 300 * step / clipRate, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Rates, AudioMixPitch,
                         ::testing::Values(PitchCase{1.0f, kRate}, PitchCase{2.5f, kRate}, PitchCase{0.5f, kRate},
                                           PitchCase{0.75f, 22050}, PitchCase{1.0f, 22050}, PitchCase{2.5f, 22050}),
                         fakes::NameFromPrint());

TEST_F(AudioMix, LoopWrapsToTheStartAndAOneShotEndsAfterItsLastSample) {
  const auto clip = AudioClip::FromSamples("four", kRate, 1, {0.1f, 0.2f, 0.3f, 0.4f});
  AudioSource& loop = Source(clip);
  loop.SetLoop(true);
  loop.Play();
  // Ten frames of a four-frame clip are two full passes plus two samples, which leaves the cursor
  // on the third sample for the next block.
  auto out = Render(10);
  const float looped[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f};
  for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(out[2 * i], looped[i]) << i;
  EXPECT_TRUE(loop.IsPlaying());

  loop.SetLoop(false);  // the current pass runs out: two frames remain of it
  out = Render(4);
  EXPECT_FLOAT_EQ(out[0], 0.3f);
  EXPECT_FLOAT_EQ(out[2], 0.4f);
  // The clip ends in the middle of the block, and the rest of the block must be filled with zeros.
  EXPECT_FLOAT_EQ(out[4], 0.0f);
  EXPECT_FLOAT_EQ(out[6], 0.0f);
  EXPECT_FALSE(loop.IsPlaying());
}

TEST_F(AudioMix, DelayedStartIsSilentThenPlaysFromTheFirstSampleAcrossBlocks) {
  AudioSource& s = Source(AudioClip::FromSamples("one", kRate, 1, std::vector<float>(1000, 0.5f)));
  // The delay is 150 frames. The first block of 100 uses up part of it, so the sound has to begin
  // at frame 50 of the second block, which shows that a start need not fall on a block boundary.
  s.PlayDelayed(150.0 / kRate);
  auto out = Render(100);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(out[2 * i], 0.0f);
  EXPECT_TRUE(s.IsPlaying()) << "a source counts as playing during its delay";
  out = Render(100);
  for (int i = 0; i < 50; ++i) ASSERT_EQ(out[2 * i], 0.0f) << i;
  for (int i = 50; i < 100; ++i) ASSERT_FLOAT_EQ(out[2 * i], 0.5f) << i;
}

TEST_F(AudioMix, StopSilencesAtOnceAndPlayRestartsFromTheBeginning) {
  AudioSource& s = Source(Ramp(kRate));
  s.Play();
  Render(50);
  s.Stop();
  EXPECT_FALSE(s.IsPlaying());
  auto out = Render(20);
  // Exact zeros from the first frame: unlike a volume change, Stop has no glide.
  for (float v : out) ASSERT_EQ(v, 0.0f);
  s.Play();
  out = Render(3);
  // Had Play resumed from where Stop cut in, this would be 0.05, the ramp's value at frame 50.
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  EXPECT_FLOAT_EQ(out[2], 0.001f);
  EXPECT_FLOAT_EQ(out[4], 0.002f);
}

// Levels in decibels add up where gains multiply, with gain = 10^(dB / 20): -6.0206 dB is 0.5, and
// twice that is 0.25. At -80 dB the formula would still give 0.0001, but the cases expect 0, so
// that level and anything below it count as true silence.
struct GroupCase {
  float masterDb;
  float groupDb;
  float expectedGain;
};
void PrintTo(const GroupCase& c, std::ostream* os) { *os << "master " << c.masterDb << " dB group " << c.groupDb << " dB"; }

class AudioMixGroups : public AudioMix, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(AudioMixGroups, OutputGroupAndMasterVolumeScaleTheSource) {
  const auto [masterDb, groupDb, expectedGain] = GetParam();
  const engine::MixerGroup sfx = engine_->Mixer().AddGroup("Sfx");
  AudioSource& s = Source(Constant(0.5f, 0.5f, kRate, 100));
  s.SetOutput(sfx);
  s.Play();
  // Both levels are set before the first block is rendered, so its very first frame must already
  // have the final gain; a change made later would glide in.
  ASSERT_TRUE(engine_->Mixer().SetFloat(AudioEngine::kMasterVolume, masterDb));
  engine_->Mixer().SetGroupVolume(sfx, groupDb);
  const auto out = Render(10);
  EXPECT_NEAR(out[0], 0.5f * expectedGain, 1e-5f);
  EXPECT_TRUE(s.IsPlaying()) << "a muted source keeps playing";
}

INSTANTIATE_TEST_SUITE_P(Decibels, AudioMixGroups,
                         ::testing::Values(GroupCase{0.0f, 0.0f, 1.0f}, GroupCase{-80.0f, 0.0f, 0.0f},
                                           GroupCase{0.0f, -80.0f, 0.0f}, GroupCase{-200.0f, 0.0f, 0.0f},
                                           GroupCase{-6.0206f, 0.0f, 0.5f}, GroupCase{-6.0206f, -6.0206f, 0.25f},
                                           GroupCase{0.0f, -20.0f, 0.1f}),
                         fakes::NameFromPrint());

TEST_F(AudioMix, VolumeChangesWhilePlayingGlideOverOneBlockWithoutAJump) {
  AudioSource& s = Source(Constant(0.5f, 0.5f, kRate, 1000));
  s.Play();
  // Index 18 is the left sample of frame 9, the last of the block. This block also settles the
  // gain at full level, so that the next change has something to glide from.
  EXPECT_FLOAT_EQ(Render(10)[18], 0.5f);
  engine_->Mixer().SetFloat(AudioEngine::kMasterVolume, engine::AudioMixer::kSilenceDb);
  auto out = Render(100);
  float previous = 0.5f;
  for (int i = 0; i < 100; ++i) {
    ASSERT_LT(out[2 * i], previous) << i;
    // An even glide from 0.5 to 0 over 100 frames moves 0.005 per frame; the limit of 0.01 leaves
    // room for a curve but not for a jump.
    ASSERT_LT(previous - out[2 * i], 0.5f / 50) << "no step larger than a small slice, frame " << i;
    previous = out[2 * i];
  }
  EXPECT_NEAR(out[198], 0.0f, 1e-6f);
  for (float v : Render(10)) ASSERT_EQ(v, 0.0f);
  EXPECT_TRUE(s.IsPlaying());
}

TEST_F(AudioMix, MasterVolumeIsReadBackAndUnknownParametersAreRefused) {
  // Starts at a value other than the expected 0, so the check below shows that GetFloat wrote it.
  float db = 1.0f;
  ASSERT_TRUE(engine_->Mixer().GetFloat("MasterVolume", db));
  EXPECT_EQ(db, 0.0f);
  engine_->Mixer().SetFloat("MasterVolume", -80.0f);
  engine_->Mixer().GetFloat("MasterVolume", db);
  EXPECT_EQ(db, -80.0f);
  EXPECT_FALSE(engine_->Mixer().SetFloat("MusicVolume", 0.0f));
  EXPECT_FALSE(engine_->Mixer().GetFloat("MusicVolume", db));
}

TEST_F(AudioMix, LoudSumsStayInsideFullScaleAndKeepTheirOrderAndSign) {
  const float levels[] = {0.5f, 0.9f, 2.0f, 8.0f};
  float previous = 0.0f;
  for (float level : levels) {
    // A new engine for each level keeps the sources of the previous round out of the sum.
    auto engine = AudioEngine::CreateHeadless(kRate);
    for (int k = 0; k < 8; ++k) {
      AudioSource& s = engine->CreateSource();
      // Eight equal sources add up to the level itself, so 2.0 and 8.0 go well past full scale.
      // Output must still rise strictly between them, which a plain clamp to 1 would fail because
      // both would come out as 1.
      s.SetClip(Constant(level / 8, -level / 8, kRate, 64));
      s.Play();
    }
    std::vector<float> out(2 * 16);
    engine->Render(out.data(), 16);
    EXPECT_LE(out[0], 1.0f);
    EXPECT_GT(out[0], previous) << "louder input gives louder output";
    EXPECT_EQ(out[1], -out[0]) << "negative sums are limited symmetrically";
    previous = out[0];
  }
}

struct DistanceCase {
  bool positional;
  float distance;
  float expectedGain;
};
void PrintTo(const DistanceCase& c, std::ostream* os) { *os << (c.positional ? "positional" : "flat") << " at " << c.distance; }

class AudioMixDistance : public AudioMix, public ::testing::WithParamInterface<DistanceCase> {};

// With distances 2 and 12 the gain is (12 - d) / 10, held at 1 below the minimum and 0 beyond the
// maximum: 7 gives 0.5 and 9.5 gives 0.25. The listener is away from the origin, so using the
// source's position alone as the distance would fail.
TEST_P(AudioMixDistance, PositionalSourcesRollOffLinearlyBetweenMinAndMaxDistance) {
  const auto [positional, distance, expectedGain] = GetParam();
  engine_->SetListenerPosition({1.0f, 2.0f, 3.0f});
  AudioSource& s = Source(Constant(0.5f, 0.5f, kRate, 100));
  s.SetPositional(positional);
  s.SetDistances(2.0f, 12.0f);
  s.SetPosition({1.0f, 2.0f, 3.0f + distance});
  s.Play();
  EXPECT_NEAR(Render(4)[0], 0.5f * expectedGain, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Distances, AudioMixDistance,
                         ::testing::Values(DistanceCase{true, 0.0f, 1.0f}, DistanceCase{true, 2.0f, 1.0f},
                                           DistanceCase{true, 7.0f, 0.5f}, DistanceCase{true, 9.5f, 0.25f},
                                           DistanceCase{true, 12.0f, 0.0f}, DistanceCase{true, 50.0f, 0.0f},
                                           DistanceCase{false, 50.0f, 1.0f}),
                         fakes::NameFromPrint());

TEST_F(AudioMix, RenderedFramesAdvanceTheClockAndSilentSourcesStillEnd) {
  AudioSource& s = Source(Constant(0.5f, 0.5f, kRate, 480));
  s.SetVolume(0.0f);
  s.Play();
  // Stops one frame short of the 480-frame clip, so the end is pinned to the exact frame even
  // though nothing can be heard.
  Render(479);
  EXPECT_TRUE(s.IsPlaying());
  Render(1);
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_DOUBLE_EQ(engine_->Clock(), 480.0 / kRate);
}

TEST_F(AudioMix, OutOfRangeSettingsAreClamped) {
  AudioSource& s = Source(Ramp(kRate), 3.0f, 100.0f);
  EXPECT_EQ(s.Volume(), 1.0f);
  EXPECT_EQ(s.Pitch(), AudioSource::kMaxPitch);
  s.SetPitch(0.0f);
  EXPECT_EQ(s.Pitch(), AudioSource::kMinPitch);
  // NaN compares false with everything and can slip through an ordinary clamp; the setter has to
  // turn it into silence before it reaches the mix.
  s.SetVolume(std::nanf(""));
  EXPECT_EQ(s.Volume(), 0.0f);
}

TEST_F(AudioMix, PlayWithoutAClipDoesNothing) {
  AudioSource& s = engine_->CreateSource();
  s.Play();
  EXPECT_FALSE(s.IsPlaying());
  for (float v : Render(8)) EXPECT_EQ(v, 0.0f);
}

}  // namespace

namespace {

TEST(AudioMixThreads, MainThreadMayCreatePlayAndDestroySourcesWhileTheMixingThreadRenders) {
  auto engine = AudioEngine::CreateHeadless(kRate);
  const auto clip = Ramp(kRate, 256);
  std::atomic<bool> done{false};
  std::thread mixing([&] {
    std::vector<float> out(2 * 64);
    // Rendering comes before the check of done, so at least one block is mixed and the clock has
    // moved even if the main loop finishes first.
    do {
      engine->Render(out.data(), 64);
      for (float v : out) ASSERT_LE(std::fabs(v), 1.0f);
    } while (!done.load());
  });
  std::vector<AudioSource*> live;
  for (int round = 0; round < 2000; ++round) {
    AudioSource& s = engine->CreateSource();
    s.SetClip(clip);
    s.SetLoop(round % 3 == 0);
    s.SetPitch(0.5f + static_cast<float>(round % 5) * 0.5f);
    s.PlayDelayed((round % 4) * 0.001);
    live.push_back(&s);
    // Beyond 24 sources the oldest is destroyed, whether or not it is still playing, so removal
    // also meets sources that the mixing thread is using.
    if (live.size() > 24) {
      engine->DestroySource(*live.front());
      live.erase(live.begin());
    }
    engine->Mixer().SetFloat(AudioEngine::kMasterVolume, (round % 2) ? -80.0f : 0.0f);
  }
  // The flag must be set before join, or the mixing loop would never end. The join in turn must
  // come before engine goes out of scope, since the thread uses it by reference.
  done = true;
  mixing.join();
  EXPECT_GT(engine->Clock(), 0.0);
}

}  // namespace
