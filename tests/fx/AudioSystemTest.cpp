// The game's sound player over the headless audio engine: the channel pool, loop ids, the clip
// choice of alternates, delayed one-shots, mute through the mixer and library checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "fakes/CaseNames.h"
#include "fakes/EngineFixture.h"
#include "fakes/LogCapture.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "framework/Audio/AudioSystem.h"
#include "framework/Gameplay/Fx/FxSystem.h"
#include "PalomirBuildInfo.h"

namespace {

using vantry::Commons::Audio::AlternateSoundpack;
using vantry::Commons::Audio::AudioSystem;
using vantry::Commons::Audio::Entry;
using vantry::Commons::Audio::Library;

// A mono clip of constant level at 1000 samples per second, so 0.01 s is 10 samples. Tests read
// its name and length, not its sound.
Entry::ClipPtr Clip(const std::string& name, double seconds = 0.1) {
  const int rate = 1000;
  return engine::AudioClip::FromSamples(name, rate, 1, std::vector<float>(static_cast<size_t>(seconds * rate), 0.1f));
}

// The volume of 0.5 differs from the usual level of 1, so a test can tell whether the entry's
// volume was applied. Alternates get the main clip's length, which lets one frame count outlast
// whichever clip is chosen.
Entry MakeEntry(const std::string& name, double seconds = 0.1, std::vector<std::string> alternates = {},
                AlternateSoundpack::Type type = AlternateSoundpack::Type::Sequential) {
  Entry e;
  e.name = name;
  e.clip = Clip(name, seconds);
  e.volume = 0.5f;
  e.alternates.type = type;
  for (const auto& alt : alternates) e.alternates.clips.push_back(Clip(alt, seconds));
  return e;
}

class AudioSystemTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    audio_ = &engine::AudioEngine::Install(true);
  }

  // Library and channel count are set between AddComponent and Initialize, because Initialize
  // checks the entries and builds the pool from the count. A faulty library makes this throw
  // std::invalid_argument.
  AudioSystem& Make(float channels, std::vector<Entry> entries) {
    auto library = std::make_shared<Library>();
    library->entries = std::move(entries);
    engine::GameObject* object = engine::GameObject::Create("Audio");
    AudioSystem* system = object->AddComponent<AudioSystem>();
    system->library.asset = library;
    system->audioChannelCount = channels;
    system->Initialize();
    return *system;
  }
  // Beep lasts 0.1 s and ends within a few frames, Hum is the one used for loops, and Coin has
  // three slots: the main clip and two alternates.
  AudioSystem& MakeDefault(float channels = 3) {
    return Make(channels, {MakeEntry("Beep"), MakeEntry("Hum", 1.0),
                           MakeEntry("Coin", 0.1, {"Coin_1", "Coin_2"})});
  }

  engine::AudioEngine* audio_ = nullptr;
};

TEST_F(AudioSystemTest, FullPoolOfLoopsDropsOneShotsAndOneStopFreesExactlyOneChannel) {
  AudioSystem& system = MakeDefault(3);
  std::vector<int> ids;
  for (int i = 0; i < 3; ++i) ids.push_back(system.StartLoop("Hum"));
  EXPECT_EQ(system.FreeChannelCount(), 0);
  fakes::LogCapture log;
  int done = 0;
  // No channel is free, so this callback must stay uncalled. Were it kept for later, done would
  // reach 2 at the end.
  system.Play("Beep", {}, 0, 1, [&] { ++done; });
  EXPECT_EQ(system.StartLoop("Hum"), -1);
  // One warning comes from Play and one from StartLoop, with the same text.
  EXPECT_EQ(log.Warnings(), (std::vector<std::string>(
                                2, "[AudioChannels] Not enough available channels. Please increase audio channel count")));
  system.StopLoop(ids[1], true);
  EXPECT_EQ(system.FreeChannelCount(), 1);
  system.Play("Beep", {}, 0, 1, [&] { ++done; });
  EXPECT_EQ(system.FreeChannelCount(), 0);
  // The one-shot ends and returns its channel while two loops still run, which leaves 1 of 3 free.
  Frames(20);
  EXPECT_EQ(done, 1) << "only the one-shot that got a channel reports";
  EXPECT_EQ(system.FreeChannelCount(), 1);
}

TEST_F(AudioSystemTest, LoopIdsAreReusedAndStaleIdsAreIgnored) {
  // With a single channel, later sounds have to land on the same source, so a stale id has
  // something to damage.
  AudioSystem& system = MakeDefault(1);
  const int id = system.StartLoop("Hum", nullptr, 0.5f);
  ASSERT_GT(id, 0);
  engine::AudioSource& source = system.Channels()[0]->Source();
  system.UpdateLoop(id, 1.0f, 2.0f);
  EXPECT_FLOAT_EQ(source.Volume(), 0.5f) << "level times the entry's volume";
  EXPECT_FLOAT_EQ(source.Pitch(), 2.0f);
  system.StopLoop(id, false);
  // The channel is free as soon as StopLoop returns, without a frame in between.
  EXPECT_EQ(system.FreeChannelCount(), 1);
  system.StopLoop(id, true);
  system.StopLoop(-1, true);
  EXPECT_EQ(system.FreeChannelCount(), 1) << "stopping twice must not queue the channel twice";

  system.Play("Beep");  // the same channel, now a one-shot
  // If the stale id were accepted, the volume would drop to 0.1 times 0.5, or 0.05. The channel
  // still has this id, so matching the number is not enough: it must also be running a loop.
  system.UpdateLoop(id, 0.1f);
  system.StopLoop(id, true);
  EXPECT_FLOAT_EQ(source.Volume(), 0.5f) << "a stale loop id must not touch the one-shot";
  EXPECT_TRUE(system.Channels()[0]->IsBusy());
  Frames(20);
  // An id belongs to a channel, not to one loop. A caller should forget its id after StopLoop,
  // because a later loop can carry the same number.
  EXPECT_EQ(system.StartLoop("Hum"), id) << "the channel's id comes back with the channel";
}

struct ClipChoiceCase {
  // Becomes part of the test's name, so it must be unique and made of characters that googletest
  // accepts there.
  const char* label;
  AlternateSoundpack::Type type;
  // An index of -1 leaves the choice to the pack's type. Both lists have one element per Play.
  std::vector<int> indices;  // entryClipIndex per Play
  std::vector<std::string> heard;
};

class AudioClipChoice : public AudioSystemTest, public ::testing::WithParamInterface<ClipChoiceCase> {};

TEST_P(AudioClipChoice, PlaysTheClipsInTheEntrysOrder) {
  const ClipChoiceCase& c = GetParam();
  AudioSystem& system = Make(1, {MakeEntry("Coin", 0.01, {"Coin_1", "Coin_2"}, c.type)});
  std::vector<std::string> heard;
  for (int index : c.indices) {
    system.Play("Coin", {}, 0, 1, {}, 1, index);
    heard.push_back(system.Channels()[0]->Source().Clip()->Name());
    // The 10 ms clip has to end before the next Play. With one channel, a Play that came too early
    // would be dropped and the old clip's name recorded again.
    Frames(3);
  }
  EXPECT_EQ(heard, c.heard);
}

// The sequence covers three slots, so the fourth automatic Play wraps round to Coin. An explicit
// index overrides the type, with 0 for the main clip and n for the nth alternate. In the last case
// the two Plays of index 2 leave the sequence where it was, so the next automatic choice is Coin_1
// and not Coin.
INSTANTIATE_TEST_SUITE_P(
    Packs, AudioClipChoice,
    ::testing::Values(
        ClipChoiceCase{"SequentialCyclesMainThenAlternates", AlternateSoundpack::Type::Sequential,
                       {-1, -1, -1, -1, -1}, {"Coin", "Coin_1", "Coin_2", "Coin", "Coin_1"}},
        ClipChoiceCase{"IndexZeroIsMainAndIndexNIsAlternateN", AlternateSoundpack::Type::Random,
                       {0, 2, 1, 0}, {"Coin", "Coin_2", "Coin_1", "Coin"}},
        ClipChoiceCase{"IndicesDoNotMoveTheSequence", AlternateSoundpack::Type::Sequential,
                       {-1, 2, 2, -1}, {"Coin", "Coin_2", "Coin_2", "Coin_1"}}),
    [](const auto& info) { return std::string(info.param.label); });

// The main clip and three alternates make four slots, so eight Plays are two rounds. The order is
// random and is not asserted; the test asks that both rounds match and that a round holds each
// slot once.
TEST_F(AudioSystemTest, ShuffleFixesOneOrderOfAllSlotsAndRepeatsIt) {
  AudioSystem& system = Make(1, {MakeEntry("Coin", 0.01, {"Coin_1", "Coin_2", "Coin_3"},
                                           AlternateSoundpack::Type::Shuffle)});
  std::vector<std::string> heard;
  for (int i = 0; i < 8; ++i) {
    system.Play("Coin");
    heard.push_back(system.Channels()[0]->Source().Clip()->Name());
    Frames(3);
  }
  const std::vector<std::string> first(heard.begin(), heard.begin() + 4);
  EXPECT_EQ(std::vector<std::string>(heard.begin() + 4, heard.end()), first);
  auto sorted = first;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{"Coin", "Coin_1", "Coin_2", "Coin_3"}));
}

TEST_F(AudioSystemTest, IndexPastTheAlternatesLogsTheMessageAndLeavesThePoolAlone) {
  AudioSystem& system = MakeDefault(2);
  fakes::LogCapture log;
  bool done = false;
  // Coin has two alternates, so the valid indices are 0 to 2 and 3 is the first one past the end.
  system.Play("Coin", {}, 0, 1, [&] { done = true; }, 1, 3);
  EXPECT_EQ(system.FreeChannelCount(), 2);
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_NE(log.Lines().back().text.find("Clip index is bigger than clip lenght."), std::string::npos);
  Frames(5);
  EXPECT_FALSE(done);
}

TEST_F(AudioSystemTest, MissingNameLogsAndDropsWithoutTakingAChannel) {
  AudioSystem& system = MakeDefault(2);
  fakes::LogCapture log;
  system.Play("Nope");
  // A missing name gives -1, the same result as a full pool. The log tells the two apart.
  EXPECT_EQ(system.StartLoop("Nope"), -1);
  EXPECT_EQ(system.FreeChannelCount(), 2);
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].text, "[AudioLibrary] There is no Audio Clip named Nope in the Library.");
}

TEST_F(AudioSystemTest, DelayedOneShotHoldsItsChannelThroughDelayAndClip) {
  AudioSystem& system = MakeDefault(1);
  int done = 0;
  // The channel is taken at the call, not when the sound starts, so a delayed sound counts against
  // the pool. It is due to end at 0.6 s: 33 frames of 0.0175 s stop just short of that, and three
  // more pass it.
  system.Play("Beep", {}, 0.5f, 1, [&] { ++done; });  // 0.5 s delay, 0.1 s clip
  EXPECT_EQ(system.Channels()[0]->GetGameObject().Name(), "[Busy] Channel:0 playing (delayed):Beep");
  Frames(33, 0.0175f);  // 0.5775 s
  EXPECT_EQ(system.FreeChannelCount(), 0);
  EXPECT_EQ(done, 0);
  Frames(3, 0.0175f);  // 0.63 s
  EXPECT_EQ(system.FreeChannelCount(), 1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(system.Channels()[0]->GetGameObject().Name(), "Channel:0");
}

TEST_F(AudioSystemTest, MuteControlsWriteMasterVolumeAtOnce) {
  AudioSystem& system = MakeDefault(1);
  // Starts at a value that is neither -80 nor 0, so a read that writes nothing fails the first
  // check.
  float db = 1.0f;
  const auto master = [&] {
    audio_->Mixer().GetFloat("MasterVolume", db);
    return db;
  };
  // The argument means sound on, so false mutes, while GetSfxMuteState answers the opposite
  // question. The static and the member calls act on one shared state, and no frame runs here, so
  // each change must reach the mixer at once.
  AudioSystem::SetCurrentSfxState(false);
  EXPECT_TRUE(AudioSystem::GetSfxMuteState());
  EXPECT_EQ(master(), -80.0f);
  AudioSystem::ToggleSfxState();
  EXPECT_FALSE(system.IsSfxMuted());
  EXPECT_EQ(master(), 0.0f);
  system.SetSfxState(false);
  EXPECT_EQ(master(), -80.0f);
}

struct PoolSizeCase {
  float count;
  int channels;
};
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PoolSizeCase.
void PrintTo(const PoolSizeCase& c, std::ostream* os) { *os << "count " << c.count; }
class AudioPoolSize : public AudioSystemTest, public ::testing::WithParamInterface<PoolSizeCase> {};

TEST_P(AudioPoolSize, MakesAChannelPerWholeNumberBelowTheCount) {
  AudioSystem& system = Make(GetParam().count, {MakeEntry("Beep")});
  EXPECT_EQ(system.ChannelCount(), GetParam().channels);
}

// A count of 7.5 makes channels 0 to 7, so a fraction rounds up to 8. Zero and negative counts
// make an empty pool and are not an error.
INSTANTIATE_TEST_SUITE_P(Counts, AudioPoolSize,
                         ::testing::Values(PoolSizeCase{12, 12}, PoolSizeCase{7.5f, 8}, PoolSizeCase{0, 0},
                                           PoolSizeCase{-3, 0}),
                         fakes::NameFromPrint());

TEST_F(AudioSystemTest, LibraryFaultsStopInitializeNamingTheEntry) {
  struct Case {
    std::vector<Entry> entries;
    std::string expected;
  };
  Entry noClip = MakeEntry("Silent");
  noClip.clip.reset();
  Entry badGroup = MakeEntry("Elsewhere");
  badGroup.output = "Music";
  // Entries are counted from 0, so "entry 2" is the third one, the second Beep. The other two
  // cases each spoil one field of an entry that is otherwise valid.
  const std::vector<Case> cases = {
      {{MakeEntry("Beep"), MakeEntry("Hum"), MakeEntry("Beep")}, "entry 2 (\"Beep\"): the name appears twice"},
      {{noClip}, "(\"Silent\") has no clip"},
      {{badGroup}, "plays on \"Music\""},
  };
  for (const Case& c : cases) {
    try {
      Make(2, c.entries);
      // Reached only if Initialize accepted the faulty library.
      ADD_FAILURE() << "expected a failure mentioning " << c.expected;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

TEST_F(AudioSystemTest, RequireSoundsNamesTheUserAndTheMissingSound) {
  AudioSystem& system = MakeDefault(1);
  const std::vector<std::string> fine = {"Beep", "Coin"};
  EXPECT_NO_THROW(system.RequireSounds(fine, "UISoundHandler"));
  const std::vector<std::string> names = {"Beep", "Fx_Missing"};
  try {
    system.RequireSounds(names, "UISoundHandler");
    FAIL();
  } catch (const std::invalid_argument& e) {
    // The whole text is compared, because it has to name both the caller and the sound.
    EXPECT_STREQ(e.what(), "[AudioLibrary] UISoundHandler plays \"Fx_Missing\", which is not in the Library");
  }
}

TEST_F(AudioSystemTest, SecondAudioSystemRemovesItself) {
  AudioSystem& first = MakeDefault(1);
  fakes::LogCapture log;
  engine::GameObject* second = engine::GameObject::Create("Audio2");
  // The duplicate is noticed while the component is being added, before Initialize. Its whole game
  // object goes, but only once a frame has run, and Instance() keeps pointing at the first system.
  second->AddComponent<AudioSystem>();
  EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Multiple Audio Systems detected. Removing the latter"});
  Frames(1);
  EXPECT_EQ(engine::GameObject::Find("Audio2"), nullptr);
  EXPECT_EQ(AudioSystem::Instance(), &first);
}

TEST_F(AudioSystemTest, ResetSystemFreesEveryChannelWithoutCallbacks) {
  AudioSystem& system = MakeDefault(3);
  bool done = false;
  system.StartLoop("Hum");
  system.Play("Beep", {}, 0, 1, [&] { done = true; });
  system.ResetSystem();
  EXPECT_EQ(system.FreeChannelCount(), 3);
  // Frames after the reset would bring out a callback that was still pending, or a channel that
  // was returned twice and pushed the count above 3.
  Frames(10);
  EXPECT_FALSE(done);
  EXPECT_EQ(system.FreeChannelCount(), 3);
}

}  // namespace

namespace {

class ShippedAudioContent : public testing_support::EngineFixture {};

TEST_F(ShippedAudioContent, TemplateMakesAnEngineTheBusFindsAndPlaysTheLibrary) {
  // From here on assets come from the project's own folder and not from the fixture's, so a change
  // to the shipped library or settings can fail this test.
  engine::Assets::SetRoot(PALOMIR_ASSETS_DIR);
  engine::AudioEngine::Install(true);
  // The template must be in place before the bus is made, since the bus is given no audio system
  // and has to find one.
  engine::InstantiateTemplate("AudioSystem");
  auto settings = engine::Assets::LoadSettings<vantry::Game::Gameplay::Fx::FxSystemSettings>("settings/FxSystemSettings");
  auto bus = vantry::Game::Gameplay::Fx::FxSystem::Create(settings.get());
  bus->Initialize();
  AudioSystem& audio = bus->Audio();
  EXPECT_EQ(audio.ChannelCount(), 24);
  // The rider's air loop holds its channel from the handlers' start on.
  EXPECT_EQ(audio.FreeChannelCount(), 23);
  fakes::LogCapture log;
  // A missing name or an index past the alternates would write to the log and take no channel. The
  // empty log and the drop from 23 to 22 rule out both, so the shipped entry has at least three
  // alternates.
  audio.Play("Fx_Coin_Collect", {}, 0, 1, {}, 2.5f, 3);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(audio.FreeChannelCount(), 22);
}

}  // namespace

namespace {

class AudioSystemScene : public testing_support::EngineFixture {};

TEST_F(AudioSystemScene, EngineInAStartUpSceneOutlivesItsUnload) {
  engine::AudioEngine::Install(true);
  // "After" is listed behind the audio object, so finding it shows that the load carried on past
  // an object that leaves the scene's ownership.
  WriteAsset("scenes/Start.json", R"({"objects": [
    {"id": 1, "name": "Before"},
    {"id": 2, "name": "AudioSystem", "components": [{"type": "vantry.Commons.Audio.AudioSystem"}]},
    {"id": 3, "name": "After"}]})");
  engine::SceneManager::LoadNow("Start");
  ASSERT_NE(AudioSystem::Instance(), nullptr);
  EXPECT_NE(engine::GameObject::Find("After"), nullptr);
  engine::SceneManager::Unload("Start");
  Frames(2);
  EXPECT_NE(AudioSystem::Instance(), nullptr);
  // Proves that the unload did take place, so the surviving audio system is not just a scene that
  // stayed loaded.
  EXPECT_EQ(engine::GameObject::Find("After"), nullptr);
}

}  // namespace
