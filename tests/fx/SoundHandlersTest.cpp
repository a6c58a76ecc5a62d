// The game's sound handlers on the null audio back end: which sounds each effect event plays,
// the coin and flip ladders, the loops that follow the rider, the retrigger limits, the theme
// loop and the stored mute.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Trace.h"
#include "fakes/EngineFixture.h"
#include "fakes/TempDataFolder.h"
#include "framework/Audio/AudioSystem.h"
#include "framework/Data/Persistence.h"
#include "framework/Data/PersistenceData.h"
#include "framework/Gameplay/Fx/Audio/Sounds/EnvironmentSoundHandler.h"
#include "framework/Gameplay/Fx/Audio/Sounds/GenericFxHandler.h"
#include "framework/Gameplay/Fx/Audio/Sounds/PlayerSoundHandler.h"
#include "framework/Gameplay/Fx/Audio/Sounds/SoundControlHandler.h"
#include "framework/Gameplay/Fx/Audio/Sounds/UISoundHandler.h"
#include "framework/Gameplay/Fx/FxSystem.h"

namespace {

using namespace vantry::Game::Gameplay::Fx;
using namespace vantry::Game::Gameplay::Fx::Audio::Sounds;
using vantry::Commons::Audio::AudioSystem;
using vantry::Commons::Audio::Entry;
using vantry::Commons::Audio::Library;
using vantry::Commons::Data::Persistence;
using vantry::Game::Gameplay::Player::JumpType;
using vantry::Game::Gameplay::Systems::PowerUpType;
using vantry::ProjectInitializer::Data::PersistenceData;
using A = FxArguments;
using E = FxEventTypes;
using Lines = std::vector<std::string>;

std::shared_ptr<const engine::AudioClip> Clip(const std::string& name) {
  return engine::AudioClip::FromSamples(name, 1000, 1, std::vector<float>(100, 0.1f));
}

// Runs the game's handlers on a real FxSystem and AudioSystem. A test calls Add for its handlers
// and sets their fields, then Start, then Raise for each event. It checks the traced sound lines,
// and reads the channels through Loop and Shots where volume, pitch or clip matter.
class SoundHandlersTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::AudioEngine::Install(true);
    auto library = std::make_shared<Library>();
    // The four names listed here are ones the tests write into handler tables themselves, so a
    // default-made handler need not report them. The set keeps one entry for a name that several
    // handlers share.
    std::set<std::string> names = {"Fx_Stick_Part_Collected", "UI_Play_Button", "Env_City_Loop", "Env_Night_Loop"};
    for (const auto& n : GenericFxHandler().SoundNames()) names.insert(n);
    for (const auto& n : PlayerSoundHandler().SoundNames()) names.insert(n);
    for (const auto& n : UISoundHandler().SoundNames()) names.insert(n);
    for (const auto& name : names) {
      Entry e;
      e.name = name;
      e.clip = Clip(name);
      if (name == "Fx_Coin_Collect") {
        for (int i = 1; i <= 3; ++i) e.alternates.clips.push_back(Clip(name + "_" + std::to_string(i)));
      }
      library->entries.push_back(e);
    }
    audio = engine::GameObject::Create("Audio")->AddComponent<AudioSystem>();
    audio->library.asset = library;
    audio->audioChannelCount = 32;
    engine::Trace::SetEnabled(true);
    // Keeps lines made of the event and the sound, with " loop" after looping ones. The text is
    // copied because the view need not outlive the call.
    engine::Trace::SetSink([this](std::string_view category, std::string_view text) {
      if (category == "sound") sounds.push_back(std::string(text));
    });
  }
  void TearDown() override {
    // The sink captures this fixture, so it is removed first; the bus was built on audio and goes
    // before the base teardown.
    engine::Trace::SetSink(nullptr);
    engine::Trace::SetEnabled(false);
    bus.reset();
    EngineFixture::TearDown();
  }

  template <class H>
  std::shared_ptr<H> Add(std::shared_ptr<H> handler = std::make_shared<H>()) {
    handler->SetClock([this] { return now; });
    engine::AssetRef<SoundHandlerBase> ref;
    ref.asset = handler;
    settings.soundHandlers.push_back(ref);
    return handler;
  }
  void Start() {
    bus = std::make_unique<FxSystem>(*audio, settings);
    bus->Initialize();
    sounds.clear();
  }
  // Raises the event and returns the sound lines it made.
  Lines Raise(E type, const A::FxEventArgs* args = nullptr) {
    // Cleared first, so the result holds this event's lines alone, not those of start-up or
    // earlier events.
    sounds.clear();
    bus->Invoke(type, args);
    return sounds;
  }
  // The busy channel of a loop id.
  const engine::AudioSource* Loop(const std::optional<int>& id) const {
    if (!id) return nullptr;
    for (auto* channel : audio->Channels()) {
      // The id must match as well as the state, since several loops can run at once; an id whose
      // loop has stopped finds nothing and gives null.
      if (channel->IsBusy() && channel->IsLooping() && channel->GuId() == *id) return &channel->Source();
    }
    return nullptr;
  }
  // The busy one-shots of an entry: (clip, volume, pitch).
  struct Shot {
    std::string clip;
    float volume;
    float pitch;
  };
  std::vector<Shot> Shots(const std::string& entry) const {
    std::vector<Shot> out;
    for (auto* channel : audio->Channels()) {
      // The search goes by entry name, while Shot reports the clip's own name: a hit on
      // Fx_Coin_Collect may report Fx_Coin_Collect_2. NowPlaying is tested before its name is read
      // because it may be null.
      if (channel->IsBusy() && !channel->IsLooping() && channel->NowPlaying() && channel->NowPlaying()->name == entry) {
        out.push_back({channel->Source().Clip()->Name(), channel->Source().Volume(), channel->Source().Pitch()});
      }
    }
    return out;
  }

  AudioSystem* audio = nullptr;
  FxSystemSettings settings;
  std::unique_ptr<FxSystem> bus;
  Lines sounds;
  double now = 0.0;
};

TEST_F(SoundHandlersTest, CoinPickupsClimbTheLadderAndCloseOnesAreSilent) {
  auto player = Add<PlayerSoundHandler>();
  player->coinConsecutiveCollectionTimeLimit = 0.1f;
  player->coinResetDelay = 1.0f;
  player->coinAlternateSoundCount = 3;
  Start();
  struct Pickup {
    double at;
    const char* clip;  // nullptr: silent
  };
  // 0.55 is 0.05 s after the first pickup, inside the 0.1 s limit, so it is silent. 0.7, 0.9 and
  // 1.1 climb to alternate 3, where 1.3 and 1.5 stay, as coinAlternateSoundCount is 3. 3.0 comes
  // 1.5 s after the last one, past the 1 s reset, and starts again with the plain clip.
  const Pickup pickups[] = {{0.5, "Fx_Coin_Collect"},   {0.55, nullptr},           {0.7, "Fx_Coin_Collect_1"},
                            {0.9, "Fx_Coin_Collect_2"}, {1.1, "Fx_Coin_Collect_3"}, {1.3, "Fx_Coin_Collect_3"},
                            {1.5, "Fx_Coin_Collect_3"}, {3.0, "Fx_Coin_Collect"}};
  for (const Pickup& p : pickups) {
    SCOPED_TRACE(p.at);
    now = p.at;
    // Frees the channels, so Shots finds only the coin sound of this pickup.
    audio->ResetSystem();
    const Lines heard = Raise(E::Collect_Coin);
    if (p.clip == nullptr) {
      EXPECT_TRUE(heard.empty());
      continue;
    }
    // The trace names the entry, not the alternate, so the clip is checked separately below. The
    // parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(heard, (Lines{"Collect_Coin Fx_Ramp_Hit", "Collect_Coin Fx_Coin_Collect", "Collect_Coin UI_Coin_Up"}));
    const auto coin = Shots("Fx_Coin_Collect");
    ASSERT_EQ(coin.size(), 1u);
    EXPECT_EQ(coin[0].clip, p.clip);
    EXPECT_FLOAT_EQ(coin[0].volume, 0.3f);
    EXPECT_FLOAT_EQ(coin[0].pitch, 2.5f);
  }
}

TEST_F(SoundHandlersTest, FlipsRiseInPitchUpToTheCeilingAndAPauseStartsAgain) {
  auto player = Add<PlayerSoundHandler>();
  player->flipTimerResetDelay = 1.0f;
  player->flipPitchIncrease = 0.25f;
  player->flipMaxPitch = 1.5f;
  Start();
  struct Flip {
    double at;
    float pitch;
  };
  // The ladder starts at 0.75 and rises by 0.25; the fifth flip would reach 1.75 and is held at
  // 1.5. From 2.0 to 3.2 is more than the 1 s reset, yet the climb goes on, so the pause counts
  // from the latest flip. 5.0 comes 1.8 s after 3.2 and starts over.
  for (const Flip& f : {Flip{2.0, 0.75f}, Flip{2.3, 1.0f}, Flip{2.6, 1.25f}, Flip{2.9, 1.5f}, Flip{3.2, 1.5f},
                        Flip{5.0, 0.75f}, Flip{5.5, 1.0f}}) {
    SCOPED_TRACE(f.at);
    now = f.at;
    audio->ResetSystem();
    EXPECT_EQ(Raise(E::Fx_Flip_Counter), (Lines{"Fx_Flip_Counter Fx_Flip_Counter", "Fx_Flip_Counter Fx_Loop_Aid"}));
    const auto aid = Shots("Fx_Loop_Aid");
    ASSERT_EQ(aid.size(), 1u);
    EXPECT_FLOAT_EQ(aid[0].pitch, f.pitch);
  }
}

TEST_F(SoundHandlersTest, PitchAndLevelRangesHoldForAnyBounds) {
  PlayerSoundHandler player;
  player.flipPitchIncrease = 0.25f;
  struct Ceiling {
    float max;
    int k;
    float pitch;
  };
  // A ceiling under the ladder's start keeps the start (never a reversed clamp).
  for (const Ceiling& c : {Ceiling{1.5f, 0, 0.75f}, Ceiling{1.5f, 2, 1.25f}, Ceiling{1.5f, 9, 1.5f},
                           Ceiling{0.5f, 0, 0.75f}, Ceiling{0.5f, 3, 0.75f}}) {
    player.flipMaxPitch = c.max;
    // FlipPitch is 0.75 plus 0.25 per step, cut at the ceiling: with a ceiling of 1.5, step 2
    // gives 1.25, and step 9 gives 1.5 instead of 3.0.
    EXPECT_FLOAT_EQ(player.FlipPitch(c.k), c.pitch) << c.max << " " << c.k;
  }
  struct Range {
    float min, max, value, expected;
  };
  // Normalise gives the value's share of the range, held to 0..1: 2.5 in 0..10 is 0.25. Swapped
  // bounds give the same share. The range 4..4 has no width to divide by, so it acts as a switch:
  // 0 below 4, 1 from 4 upwards.
  for (const Range& r : {Range{0, 10, -5, 0}, Range{0, 10, 2.5f, 0.25f}, Range{0, 10, 50, 1},
                         Range{10, 0, 2.5f, 0.25f},  // bounds given the wrong way round
                         Range{4, 4, 3, 0}, Range{4, 4, 4, 1}, Range{4, 4, 9, 1}}) {
    const float s = FloatRange{r.min, r.max}.Normalise(r.value);
    EXPECT_FLOAT_EQ(s, r.expected) << r.min << ".." << r.max << " at " << r.value;
  }
}

TEST_F(SoundHandlersTest, RailLandingsAndTakeOffsSwapTheGrindAndFlightLoops) {
  auto player = Add<PlayerSoundHandler>();
  Start();
  const A::FxActivationArgs land(true), leave(false);
  EXPECT_TRUE(Raise(E::Rail_Status_Updated, &leave).empty()) << "leaving without a grind";
  EXPECT_EQ(Raise(E::Rail_Status_Updated, &land),
            (Lines{"Rail_Status_Updated Fx_Ramp_Hit", "Rail_Status_Updated Stick_Grind_Loop loop"}));
  // A second landing must not start a second grind loop: the handler keeps one id, and the first
  // loop could then no longer be stopped through it.
  EXPECT_TRUE(Raise(E::Rail_Status_Updated, &land).empty()) << "landing while grinding";
  EXPECT_EQ(Raise(E::Rail_Status_Updated, &leave), (Lines{"Rail_Status_Updated Fx_Flight_Loop loop"}));
  EXPECT_FALSE(player->RailGrindLoopId());
  ASSERT_TRUE(Loop(player->FlightLoopId()));
  Raise(E::Rail_Status_Updated, &land);
  EXPECT_FALSE(player->FlightLoopId()) << "landing stops the flight loop";

  // The level ends mid-grind; the second teardown finds nothing; the air loop keeps running.
  const A::FxActivationArgs flames(true);
  Raise(E::Perfect_Flame_Status_Update, &flames);
  ASSERT_TRUE(player->PerfectFlamesLoopId());
  Raise(E::LevelDestroying);
  Raise(E::LevelDestroying);
  EXPECT_FALSE(player->RailGrindLoopId() || player->FlightLoopId() || player->PerfectFlamesLoopId());
  EXPECT_TRUE(Loop(player->AirflowLoopId()));
  // Landing sounds again only because teardown forgot the grind; were it still held, this would be
  // silent like the repeated landing above.
  EXPECT_EQ(Raise(E::Rail_Status_Updated, &land),
            (Lines{"Rail_Status_Updated Fx_Ramp_Hit", "Rail_Status_Updated Stick_Grind_Loop loop"}));
  const A::FxGateEventArgs wrongRecord(true);
  EXPECT_TRUE(Raise(E::Rail_Status_Updated, &wrongRecord).empty());
  EXPECT_TRUE(Raise(E::Rail_Status_Updated).empty());
}

TEST_F(SoundHandlersTest, LoopsFollowTheRidersSpeedAndHeight) {
  auto player = Add<PlayerSoundHandler>();
  player->airSpeedRange = {10, 30};
  player->heightRange = {0, 40};
  player->heightSoundMulti = 0.5f;
  Start();
  // Held for the whole test, which relies on the air loop keeping its channel; the other loops are
  // looked up when needed.
  const engine::AudioSource* air = Loop(player->AirflowLoopId());
  ASSERT_TRUE(air);
  EXPECT_FLOAT_EQ(air->Volume(), 0.0f) << "the air loop starts silent";
  player->OnPhysicsStep();  // no body yet: nothing moves
  EXPECT_FLOAT_EQ(air->Volume(), 0.0f);

  auto* rb = engine::GameObject::Create("Rider")->AddComponent<engine::Rigidbody>();
  const A::FxRigidbodyEventArgs setup(rb);
  Raise(E::Fx_Player_Setup, &setup);
  const A::FxActivationArgs on(true), off(false);
  Raise(E::Perfect_Flame_Status_Update, &on);
  Raise(E::Rail_Status_Updated, &on);
  struct Step {
    float speed, height, s;
  };
  // s is the speed's share of 10..30: 0 for 0, 0.5 for 20, and 1 for 90, which lies above the
  // range. At 20 the grind pitch is 0.5 + 0.75 * 0.5 = 0.875 and the flame pitch 0.75 + 0.5 * 0.5
  // = 1.0.
  for (const Step& st : {Step{0, 0, 0}, Step{20, 10, 0.5f}, Step{90, 80, 1}}) {
    rb->SetVelocity({0, 0, st.speed});
    rb->SetPosition({0, st.height, 0});
    player->OnPhysicsStep();
    EXPECT_FLOAT_EQ(Loop(player->RailGrindLoopId())->Pitch(), 0.5f + 0.75f * st.s) << st.speed;
    EXPECT_FLOAT_EQ(Loop(player->PerfectFlamesLoopId())->Pitch(), 0.75f + 0.5f * st.s) << st.speed;
    EXPECT_FLOAT_EQ(air->Volume(), st.s) << st.speed;
  }
  Raise(E::Rail_Status_Updated, &off);
  rb->SetVelocity({0, 0, 20});
  rb->SetPosition({0, 10, 0});
  player->OnPhysicsStep();
  const engine::AudioSource* flight = Loop(player->FlightLoopId());
  ASSERT_TRUE(flight);
  EXPECT_FLOAT_EQ(flight->Volume(), 0.5f);
  // Height 10 in 0..40 is a share of 0.25, which gives a pitch of 0.5 + 0.125 = 0.625.
  EXPECT_FLOAT_EQ(flight->Pitch(), 0.5f + 0.5f * 0.25f);
}

TEST_F(SoundHandlersTest, JumpsStickChangesAndTableEventsPlayTheirSounds) {
  auto player = Add<PlayerSoundHandler>();
  player->oneShotSounds = {{E::Stick_Part_Collected, "Fx_Stick_Part_Collected"}};
  Start();
  const A::FxJumpEventArgs normal(JumpType::Normal), good(JumpType::Good), perfect(JumpType::Perfect);
  EXPECT_EQ(Raise(E::Rail_Jump_Done, &normal), Lines{"Rail_Jump_Done Fx_Normal_Jump"});
  EXPECT_EQ(Raise(E::Rail_Jump_Done, &good), Lines{"Rail_Jump_Done Fx_Good_Jump"});
  EXPECT_EQ(Raise(E::Rail_Jump_Done, &perfect), Lines{"Rail_Jump_Done Fx_Perfect_Jump"});
  // A change of 0 falls on the growing side and plays Fx_Extender, not Fx_Shrinker.
  const A::FxFloatEventArgs shrink(-1), grow(0);
  EXPECT_EQ(Raise(E::Stick_Length_Change, &shrink),
            (Lines{"Stick_Length_Change Fx_Shrinker", "Stick_Length_Change Fx_Ramp_Hit", "Stick_Length_Change UI_Coin_Up"}));
  EXPECT_EQ(Raise(E::Stick_Length_Change, &grow).front(), "Stick_Length_Change Fx_Extender");
  EXPECT_EQ(Raise(E::Stick_Part_Collected), Lines{"Stick_Part_Collected Fx_Stick_Part_Collected"});
  EXPECT_TRUE(Raise(E::Fx_Saw_Cut).empty()) << "an event without a row plays nothing";
}

TEST_F(SoundHandlersTest, ARepeatedEventInTheOneShotTableStopsStartUp) {
  auto ui = Add<UISoundHandler>();
  // Both sounds are known, so the throw is due to the event that appears twice; neither row
  // quietly wins.
  ui->oneShotSounds = {{E::UIPlayButton, "UI_Play_Button"}, {E::UIPlayButton, "UI_Coin_Up"}};
  EXPECT_THROW(Start(), std::invalid_argument);
}

TEST_F(SoundHandlersTest, CarouselStepsAndCoinTicksSoundAtMostEveryTenthOfASecond) {
  Add<UISoundHandler>();
  Start();
  struct Tick {
    double at;
    bool sounds;
  };
  for (E type : {E::New_Rank_Carousel_Update, E::UI_LevelEnd_Coin_Up}) {
    SCOPED_TRACE(NameOf(type));
    // The wait of 0.1 s counts from time 0 too, so 0.05 is silent and 0.1 is just enough. 0.15 and
    // 0.19 lie within 0.1 s of that sound. 0.25 plays although 0.19 was only 0.06 s before, so
    // silent ticks do not restart the wait.
    for (const Tick& t : {Tick{0.05, false}, Tick{0.1, true}, Tick{0.15, false}, Tick{0.19, false}, Tick{0.25, true}}) {
      now = t.at;
      EXPECT_EQ(Raise(type).size(), t.sounds ? 1u : 0u) << t.at;
    }
    now = 0.0;
    // The old bus goes first, because Start would otherwise build the new one while the old still
    // exists. With the clock back at 0, the same tick times fit the second event.
    bus.reset();
    Start();
  }
}

TEST_F(SoundHandlersTest, UpgradeButtonsSoundByAffordabilityAndType) {
  Add<UISoundHandler>();
  Start();
  const A::FxUIBoosterButtonArgs poor(PowerUpType::FinalJumpBoost, false);
  EXPECT_EQ(Raise(E::PowerUpUpgradeAttempted, &poor), Lines{"PowerUpUpgradeAttempted UI_Failed"});
  for (PowerUpType type : {PowerUpType::StickLengthIncrease, PowerUpType::FinalJumpBoost, PowerUpType::CurrencyMultiplier}) {
    const A::FxUIBoosterButtonArgs rich(type, true);
    EXPECT_EQ(Raise(E::PowerUpUpgradeAttempted, &rich),
              (Lines{"PowerUpUpgradeAttempted UI_UpgradeButtonClick", "PowerUpUpgradeAttempted UI_Coin_Up"}));
  }
  const A::FxUIBoosterButtonArgs unknown(static_cast<PowerUpType>(9), true);
  EXPECT_THROW(Raise(E::PowerUpUpgradeAttempted, &unknown), std::out_of_range);
  EXPECT_TRUE(Raise(E::PowerUpUpgradeAttempted).empty());
}

TEST_F(SoundHandlersTest, LevelResultPlaysFailureSoundsOrSuccessLoopsUntilTeardown) {
  auto generic = Add<GenericFxHandler>();
  Start();
  const A::FxLevelResultArgs fail(false), win(true);
  // Failure plays one-shots, so nothing is held; success starts two loops that the handler must
  // hold until LevelDestroying stops them.
  EXPECT_EQ(Raise(E::LevelResulted, &fail), (Lines{"LevelResulted Crowd_Disappointed", "LevelResulted Air_Fall"}));
  EXPECT_FALSE(generic->HoldsSuccessLoops());
  EXPECT_EQ(Raise(E::LevelResulted, &win),
            (Lines{"LevelResulted Success_Piece_Loop loop", "LevelResulted Crowd_Applause_Loop loop"}));
  EXPECT_TRUE(generic->HoldsSuccessLoops());
  Raise(E::LevelDestroying);
  EXPECT_FALSE(generic->HoldsSuccessLoops());
  // Looks at the channels themselves, so a loop that keeps running after the handler has dropped
  // its id is caught too.
  for (const auto* channel : audio->Channels()) EXPECT_FALSE(channel->IsLooping());
  EXPECT_EQ(Raise(E::LevelStarted), Lines{"LevelStarted Level_Start_Push"});
  EXPECT_EQ(Raise(E::Player_Entered_Stick_Gate), Lines{"Player_Entered_Stick_Gate Gate_Enter"});
  EXPECT_EQ(Raise(E::End_Landing_Celebration), Lines{"End_Landing_Celebration Crowd_Excited"});
  EXPECT_TRUE(Raise(E::LevelResulted).empty());
}

TEST_F(SoundHandlersTest, TheThemeLoopRunsFromLevelLoadToTeardown) {
  auto environment = Add<EnvironmentSoundHandler>();
  environment->themeSounds = {{FxThemes::City, {{"Loop", "Env_City_Loop"}, {"Wind", "Env_Night_Loop"}}}};
  Start();
  const A::FxEnvironmentalArgs city(FxThemes::City);
  EXPECT_EQ(Raise(E::LevelLoaded, &city), Lines{"LevelLoaded Env_City_Loop loop"});
  Raise(E::LevelLoaded, &city);
  EXPECT_EQ(environment->ActiveLoops().size(), 1u) << "a second load replaces the loop, never leaks one";
  Raise(E::LevelDestroying);
  EXPECT_TRUE(environment->ActiveLoops().empty());
  for (const auto* channel : audio->Channels()) EXPECT_FALSE(channel->IsLooping());
}

TEST_F(SoundHandlersTest, AThemeWithoutALoopIsAContentErrorAtStartUp) {
  auto environment = Add<EnvironmentSoundHandler>();
  // Env_Night_Loop is in the library, so the missing "Loop" row alone causes the error.
  environment->themeSounds = {{FxThemes::City, {{"Wind", "Env_Night_Loop"}}}};
  try {
    Start();
    FAIL() << "started";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "EnvironmentSoundHandler: theme City has no \"Loop\" sound");
  }
}

TEST_F(SoundHandlersTest, TheStoredMuteIsAppliedAtStartAndEachToggleIsSavedAtOnce) {
  // Must come before the first use of Persistence, so that the stored mute lands in a temporary
  // folder and not in real data.
  fakes::TempDataFolder data;
  Persistence::Instance().SetData<bool>(PersistenceData::SoundEffectsMuteState, true);
  auto control = Add<SoundControlHandler>();
  EXPECT_FALSE(control->IsReady());
  Start();
  EXPECT_TRUE(control->IsReady());
  EXPECT_TRUE(control->GetSfxMuteState());
  control->ToggleSfxState();
  EXPECT_FALSE(AudioSystem::GetSfxMuteState());
  // Drops the values held in memory, so the next read has to come from the file. The fallback
  // there is the opposite of the expected value, so a missing entry fails too.
  Persistence::ResetForTests();
  EXPECT_FALSE(Persistence::Instance().GetData<bool>(PersistenceData::SoundEffectsMuteState, true)) << "in the file";
  control->ToggleSfxState();
  Persistence::ResetForTests();
  EXPECT_TRUE(Persistence::Instance().GetData<bool>(PersistenceData::SoundEffectsMuteState, false));
}

}  // namespace
