// The 2D audio producer: its JSON registry (never written by the game), clamped live parameters,
// the effect pool, loops, and music fades that are not sped up by asking again.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/scene/CameraComponent.h"
#include "fakes/EngineFixture.h"
#include "fakes/LogCapture.h"
#include "fakes/WavBytes.h"
#include "framework/Audio/Producer2D/AudioProducer2D.h"
#include "framework/Utility/Debug/DebugWrapper.h"
#include "framework/Utility/Timer/TimerUtility.h"

namespace {

using vantry::Commons::Audio::AudioProducer2D;
using vantry::Commons::Audio::LiveAudioParameters;
using vantry::Commons::Utility::Debug::DebugWrapper;
using vantry::Commons::Utility::Timer::TimerUtility;

// Matches a substring whatever the level of the line, so a test names just the part of a message
// that matters to it.
bool Logged(const fakes::LogCapture& log, const std::string& part) {
  for (const auto& line : log.Lines()) {
    if (line.text.find(part) != std::string::npos) return true;
  }
  return false;
}

// The producer's own messages go through the debug-only logger: written in a debug build, and
// in a release build not at all.
::testing::AssertionResult DebugLogged(const fakes::LogCapture& log, const std::string& part) {
  // Success means the log and the build type agree. A message that does turn up in a release build
  // therefore fails the test too, and callers need no build check of their own.
  const bool logged = Logged(log, part);
  if (logged == DebugWrapper::IsDebugBuild()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << part << "\" "
                                       << (logged ? "logged in a release build" : "not logged in a debug build");
}

class AudioProducer2DTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::DataFolder::SetOverride(root_ / "data");
    audio = &engine::AudioEngine::Install(true);
    timers = std::make_unique<TimerUtility>();
    // Advances the timers once per engine frame with the scaled time step. The frame number is
    // incremented before it is passed, so the first tick sees 1.
    engine::Loop::AddFrameHook([this](float scaled, float) { timers->Tick(scaled, 0.0, ++frame); },
                               engine::Loop::kTimersHook);
  }
  // The frame hook dereferences timers, so no frame may run after the reset. Clearing the override
  // keeps this test's data folder from reaching the next test.
  void TearDown() override {
    timers.reset();
    engine::DataFolder::SetOverride({});
    EngineFixture::TearDown();
  }
  // A clip of `seconds` at 1000 Hz under assets/audio/<name>.wav.
  void WriteClip(const std::string& name, double seconds) {
    // At 1000 Hz the sample count equals the length in milliseconds: 0.1 s gives 100 samples.
    const auto bytes = fakes::Wav({1, 1, 1000, 16}, std::vector<int>(static_cast<size_t>(seconds * 1000), 1000));
    WriteAsset("audio/" + name + ".wav", std::string(bytes.begin(), bytes.end()));
  }
  void WriteRegistry() {
    WriteClip("Click", 0.1);
    WriteClip("Hum", 1.0);
    WriteClip("SongA", 5.0);
    WriteClip("SongB", 5.0);
    // The songs leave out inherentVolume and play at 1.0. Level 0 is loaded by Initialize, while
    // "late" stays unloaded until a test asks for level 2, even though it shares its file with
    // "click".
    WriteAsset("Data/AudioRegistry.json", R"({"data": {
      "click": {"path": "audio/Click.wav", "loadLevel": 0, "inherentVolume": 0.5},
      "hum": {"path": "audio/Hum.wav", "loadLevel": 0, "inherentVolume": 0.25},
      "a": {"path": "audio/SongA.wav", "loadLevel": 0},
      "b": {"path": "audio/SongB.wav", "loadLevel": 0},
      "late": {"path": "audio/Click.wav", "loadLevel": 2}}})");
  }
  // Call it before Make(), which reads the file. The stream is a temporary, so it is flushed and
  // closed by the end of the statement.
  void WriteLive(const std::string& line) {
    std::filesystem::create_directories(root_ / "data");
    std::ofstream(root_ / "data" / "AudioParameters.json") << line << "\n";
  }
  // Registry and live parameters are read in here, so a test writes its files and creates its
  // camera first. The game object owns the component; the reference is good only while that object
  // lives.
  AudioProducer2D& Make() {
    auto* producer = engine::GameObject::Create("Producer")->AddComponent<AudioProducer2D>();
    producer->Initialize();
    return *producer;
  }

  engine::AudioEngine* audio = nullptr;
  std::unique_ptr<TimerUtility> timers;
  std::uint64_t frame = 0;
};

TEST_F(AudioProducer2DTest, MissingRegistryWarnsAndWritesNothingIntoTheAssets) {
  fakes::LogCapture log;
  AudioProducer2D& producer = Make();
  EXPECT_TRUE(Logged(log, "no assets/Data/AudioRegistry.json"));
  // The live parameters go to root_/data, so this check needs a file system that tells "Data" from
  // "data".
  EXPECT_FALSE(std::filesystem::exists(root_ / "Data"));
  producer.PlaySfx("click");
  EXPECT_TRUE(DebugLogged(log, "[AudioProducer] Audio Clip \"click\" is not found in the database."));
}

// The camera has to exist, tagged, before Make(), because the producer's parent is compared right
// after Initialize with no frame in between.
TEST_F(AudioProducer2DTest, InitializeMovesTheProducerUnderTheMainCamera) {
  engine::GameObject* camera = engine::GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::CameraComponent>();
  AudioProducer2D& producer = Make();
  EXPECT_EQ(producer.GetTransform().Parent(), &camera->GetTransform());
}

TEST_F(AudioProducer2DTest, RegistryAcceptsOnlyItsOwnRecords) {
  // The four texts are a record with a type tag and a numeric path, a record with an unknown key,
  // a root that is not an object, and text that does not parse. In each case data is an empty map,
  // not an absent one, so code using the registry can look up keys without a further check.
  for (const char* text : {R"({"data": {"x": {"$type": "System.Diagnostics.Process", "path": 3}}})",
                           R"({"data": {"x": {"path": "a.wav", "command": "rm"}}})", R"([1, 2])", "not json"}) {
    WriteAsset("Data/AudioRegistry.json", text);
    // The capture must start before the registry is built, since the constructor reads the file
    // and logs.
    fakes::LogCapture log;
    AudioRegistry registry;
    ASSERT_TRUE(registry.data.has_value());
    EXPECT_TRUE(registry.data->empty()) << text;
    EXPECT_TRUE(Logged(log, "the 2D audio producer has no clips")) << text;
  }
}

TEST_F(AudioProducer2DTest, RegistrySavedByToolsReadsBack) {
  AudioRegistry registry;
  // The third argument comes back as loadLevel and the fourth as inherentVolume.
  registry.data = std::map<std::string, AudioEntry>{{"ping", AudioEntry("audio/Ping.wav", 2, 3, 0.75f)}};
  ASSERT_TRUE(registry.Save(root_ / "Data" / "AudioRegistry.json"));
  AudioRegistry read;
  ASSERT_EQ(read.data->size(), 1u);
  const AudioEntry& e = read.data->at("ping");
  EXPECT_EQ(e.path, "audio/Ping.wav");
  EXPECT_EQ(e.loadLevel, 3);
  EXPECT_FLOAT_EQ(e.inherentVolume, 0.75f);
  EXPECT_EQ(read.GetLoadLevel(3)->size(), 1u);
  // A level without clips gives an empty list, not null.
  EXPECT_TRUE(read.GetLoadLevel(0)->empty());
}

TEST_F(AudioProducer2DTest, LiveParametersAreClampedAndBadFilesGiveTheDefaults) {
  struct Case {
    std::string line;
    int sfx;
    int music;
    float fade;
  };
  // Out-of-range numbers are clamped: -5 music channels become 1. A field that is absent or of the
  // wrong type takes its own default and leaves the rest alone, so "many" gives 24 while the fade
  // of 1e30 beside it is still read and cut to the maximum. Text that does not parse gives the
  // defaults throughout.
  const std::vector<Case> cases = {
      {R"({"sfxChannelCount": 8, "musicChannelCount": 2, "bgmFadeTime": 0.5})", 8, 2, 0.5f},
      {R"({"sfxChannelCount": 1000000000, "musicChannelCount": -5})", LiveAudioParameters::kMaxSfxChannels, 1, 1.0f},
      {R"({"sfxChannelCount": "many", "bgmFadeTime": 1e30})", 24, 1, LiveAudioParameters::kMaxFadeSeconds},
      {"{broken", 24, 1, 1.0f},
  };
  for (const Case& c : cases) {
    const LiveAudioParameters p = LiveAudioParameters::FromJson(c.line);
    EXPECT_EQ(p.sfxChannelCount, c.sfx) << c.line;
    EXPECT_EQ(p.musicChannelCount, c.music) << c.line;
    EXPECT_FLOAT_EQ(p.bgmFadeTime, c.fade) << c.line;
  }
}

TEST_F(AudioProducer2DTest, MissingLiveFileIsCreatedFromTheDefaults) {
  AudioProducer2D& producer = Make();
  EXPECT_EQ(producer.LiveParameters()->sfxChannelCount, 24);
  std::ifstream in(root_ / "data" / "AudioParameters.json");
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(LiveAudioParameters::FromJson(line).sfxChannelCount, 24);
}

TEST_F(AudioProducer2DTest, ALiveFileThatIsNotARegularFileGivesTheDefaultsWithAWarning) {
  std::filesystem::create_directories(root_ / "data");
  // Opening a FIFO to read waits for a writer, and this test has none, so the file type must be
  // checked before the open. Mode 0600 lets the owner read it, which leaves the type as the reason
  // for the refusal.
  ASSERT_EQ(::mkfifo((root_ / "data" / "AudioParameters.json").c_str(), 0600), 0);
  fakes::LogCapture log;
  AudioProducer2D& producer = Make();  // would block on the FIFO
  EXPECT_EQ(producer.LiveParameters()->sfxChannelCount, 24);
  ASSERT_FALSE(log.Warnings().empty());
  // The registry is missing here as well and logs its own message, so the FIFO warning is looked
  // for in the last place. A warning added later in Initialize would break this.
  EXPECT_NE(log.Warnings().back().find("it is a FIFO"), std::string::npos) << log.Warnings().back();
}

TEST_F(AudioProducer2DTest, EffectPastThePoolIsDroppedWithTheError) {
  WriteRegistry();
  AudioProducer2D& producer = Make();
  fakes::LogCapture log;
  // No frame runs inside the loop, so no clip can end and the default pool of 24 is exactly full.
  // The next call is the 25th.
  for (int i = 0; i < 24; ++i) producer.PlaySfx("click");
  EXPECT_FALSE(Logged(log, "No free channels"));
  producer.PlaySfx("click");
  EXPECT_TRUE(DebugLogged(log, "[AudioSystem] No free channels. Sound is being dropped for SFX increase channel count!"));
  EXPECT_EQ(producer.Channels()->ActiveSfxCount(), 24);
  // Twelve frames outlast the 0.1 s clip, and the channels become free without a call to the
  // producer.
  Frames(12);
  EXPECT_EQ(producer.Channels()->ActiveSfxCount(), 0);
}

TEST_F(AudioProducer2DTest, EndingALoopThatIsNotRunningWarnsAndDebugAddsItsOwnLine) {
  WriteRegistry();
  AudioProducer2D& producer = Make();
  producer.StartSfxLoop("hum");
  // The loop sits on index 23, the last of the 24 effect channels.
  EXPECT_FLOAT_EQ(producer.Channels()->SfxSource(23).Volume(), 0.25f) << "loops use the registry's volume";
  producer.EndSfxLoop("hum");
  EXPECT_EQ(producer.Channels()->StopSfxLoop(nullptr), -2);
  for (bool debug : {false, true}) {
    producer.SetDebug(debug);
    // A new capture per pass, made after SetDebug, keeps the count to what EndSfxLoop itself
    // writes: one line with debug off and two with it on.
    fakes::LogCapture log;
    producer.EndSfxLoop("click");
    EXPECT_EQ(log.Lines().size(), DebugWrapper::IsDebugBuild() ? (debug ? 2u : 1u) : 0u);
    // The message carries the clip's name, taken from Click.wav, and not the registry key "click".
    EXPECT_TRUE(DebugLogged(log, "Cannot Stop Loop as it is inactive. Audio Clip Name:Click"));
  }
}

TEST_F(AudioProducer2DTest, SecondLoadOfLevelZeroWarnsAndLoadsNothing) {
  WriteRegistry();
  AudioProducer2D& producer = Make();
  fakes::LogCapture log;
  // Make() has already loaded level 0, so this is the second load.
  producer.Data()->LoadClipsLoadLevel(0);
  EXPECT_TRUE(DebugLogged(log, "You are loading LoadingLevel(0) AudioClips more then once."));
  float volume = 0;
  EXPECT_EQ(producer.Data()->GetClip("late", volume), nullptr);
  producer.Data()->LoadClipsLoadLevel(2);
  EXPECT_NE(producer.Data()->GetClip("late", volume), nullptr);
}

TEST_F(AudioProducer2DTest, MusicStartsAtOnceThenTheNextTrackWaitsForTheFade) {
  WriteRegistry();
  WriteLive(R"({"sfxChannelCount": 2, "musicChannelCount": 1, "bgmFadeTime": 1.0})");
  AudioProducer2D& producer = Make();
  producer.PlayBGM("a");
  ASSERT_EQ(producer.Channels()->GetActiveBGMChannel(), 0);
  EXPECT_EQ(producer.Channels()->BgmSource(0).Clip()->Name(), "SongA");
  producer.PlayBGM("b");
  // A fade from 1.0 over 1.0 s stands at 0.4 after 30 frames of 0.02 s. The tolerance of 0.05 is
  // about two frames.
  Frames(30, 0.02f);  // 0.6 s into the fade
  EXPECT_EQ(producer.Channels()->BgmSource(0).Clip()->Name(), "SongA");
  EXPECT_NEAR(producer.Channels()->BgmSource(0).Volume(), 0.4f, 0.05f);
  Frames(25, 0.02f);  // 1.1 s
  EXPECT_EQ(producer.Channels()->BgmSource(0).Clip()->Name(), "SongB");
  // The new track starts at full volume; there is no fade in.
  EXPECT_FLOAT_EQ(producer.Channels()->BgmSource(0).Volume(), 1.0f);
}

TEST_F(AudioProducer2DTest, AskingAgainDuringAFadeRestartsItWithoutSpeedingItUp) {
  WriteRegistry();
  WriteLive(R"({"sfxChannelCount": 2, "musicChannelCount": 1, "bgmFadeTime": 1.0})");
  AudioProducer2D& producer = Make();
  producer.PlayBGM("a");
  producer.PlayBGM("b");
  Frames(25, 0.02f);  // 0.5 s
  // Half the first fade is done here. Without a restart it would end 0.5 s from now, well inside
  // the 0.8 s that follow.
  producer.PlayBGM("a");
  Frames(40, 0.02f);  // 0.8 s into the restarted fade: a doubled timer would be done by now
  EXPECT_EQ(producer.Channels()->BgmSource(0).Clip()->Name(), "SongA");
  EXPECT_GT(producer.Channels()->BgmSource(0).Volume(), 0.1f);
  Frames(15, 0.02f);  // 1.1 s
  EXPECT_EQ(producer.Channels()->GetActiveBGMChannel(), 0);
  // SongA is both the track fading out and the latest request, so its name cannot show that the
  // fade is over. The return to full volume does.
  EXPECT_FLOAT_EQ(producer.Channels()->BgmSource(0).Volume(), 1.0f) << "the latest request plays after the fade";
}

}  // namespace
