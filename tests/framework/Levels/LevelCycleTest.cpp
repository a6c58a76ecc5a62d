/*
 * Runs a level system through set-up, start, result, restart and clear against fake scenes, and
 * checks which level events come out and in what order. The fixture writes the scenes and the
 * rider template. A test then makes the system, calls it or the rider, and steps frames until an
 * expected string such as "started 0" shows up in the recorded events. The level index in
 * persistence, the level events and the rider's own events are static state that outlives a level
 * system, so tests that loop over cases put them back between passes. The last test covers the
 * placeholder level, which needs no fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "fakes/GameFixture.h"
#include "fakes/LogCapture.h"
#include "framework/Data/CommonData.h"
#include "framework/Data/Persistence.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/Levels/LevelSystem.h"
#include "framework/Levels/NoopLevel.h"
#include "framework/Levels/PerSceneLevelWorldParametersWithTutorialStart.h"
#include "framework/Player/PlayerEntity.h"

namespace {

using vantry::Commons::Data::CommonData;
using vantry::Commons::Data::Persistence;
using vantry::Commons::Levels::LevelEvents;
using vantry::Commons::Levels::LevelScenes;
using vantry::Commons::Levels::LevelSystem;
using vantry::Commons::Levels::PerSceneLevelWorldParametersWithTutorialStart;
using vantry::Commons::Player::PlayerEntity;
using vantry::Commons::Utility::FrameworkError;

// Types are chosen by name at run time. A name that cannot be resolved, or that resolves to the
// wrong kind of type, ends in a FrameworkError.
constexpr const char* kLevel = "vantry.Commons.Levels.Level";
constexpr const char* kWorld = "vantry.Commons.Levels.PerSceneLevelWorld";

class LevelCycleTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    StartTimers();
    WriteEmptyScene("Main");
    engine::SceneManager::LoadNow("Main");
    for (int i = 0; i < 3; ++i) WriteLevelScene("Level_" + std::to_string(i));
    // This scene's holder has the bonus flag set, while Level_Bare below has no holder at all. The
    // property test uses the pair to tell a found value from a missing holder.
    WriteLevelScene("Level_Bonus", true);
    WriteLevelScene("Level_Bare", false, false);
    WriteRiderTemplate();
    UseScenes({"Level_0", "Level_1", "Level_2"});
  }

  // The position of a name in this list is the level index seen in events: with the default list,
  // "started 1" means Level_1 was loaded. Tests that need another list call this before
  // MakeLevels.
  void UseScenes(std::vector<std::string> names) {
    worldParameters.scenes.asset = std::make_shared<LevelScenes>();
    worldParameters.scenes.asset->names = std::move(names);
  }

  // The system gets the address of the fixture's parameters, which outlive the local system in a
  // test body. At 60 frames a second the default delays last about 30 frames after a success and
  // 15 after a failure.
  std::unique_ptr<LevelSystem> MakeLevels(float successDelay = 0.5f, float failureDelay = 0.25f) {
    auto levels = std::make_unique<LevelSystem>();
    levels->Initialize(successDelay, failureDelay, kLevel, kWorld, &worldParameters);
    return levels;
  }

  // Looks through the whole history, so it stays true once an event has been recorded. To wait for
  // a repeat of the same event, count the matches or clear the list first.
  bool Saw(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }
  static PlayerEntity& Rider() { return *dynamic_cast<PlayerEntity*>(PlayerEntity::Current()); }

  PerSceneLevelWorldParametersWithTutorialStart worldParameters;
};

TEST_F(LevelCycleTest, AutomaticStartRunsTheWholeCycleInOrderAndSetsUpTheNextIndex) {
  RecordLevelEvents();
  auto levels = MakeLevels();
  // True starts the level as soon as it is created. With false it stays created until StartLevel
  // is called.
  levels->SetupLevel(true);
  EXPECT_TRUE(events.empty());  // the scene loads on a later frame
  StepUntil([&] { return Saw("started 0"); });
  EXPECT_EQ(Rider().GetGameObject().GetScene()->Name(), "Level_0");
  EXPECT_TRUE(Rider().GetGameObject().ActiveInHierarchy());

  Rider().CompleteLevel();
  StepUntil([&] { return Saw("resulted 0 ok"); });
  // The index moves on with the result, before the next level is requested, so StartNextLevel only
  // has to set up whatever index is stored.
  EXPECT_EQ(levels->LevelIndex(), 1);
  levels->StartNextLevel(true);
  // No frame has run since the request, so the rider is moved back to Main and switched off inside
  // the call itself. That takes it out of Level_0 before that scene is unloaded.
  EXPECT_EQ(Rider().GetGameObject().GetScene()->Name(), "Main");
  EXPECT_FALSE(Rider().GetGameObject().ActiveSelf());
  StepUntil([&] { return Saw("started 1"); });
  EXPECT_EQ(events, (std::vector<std::string>{"created 0", "started 0", "resulting 0 ok", "resulted 0 ok", "destroying 0",
                                              "destroyed 0", "created 1", "started 1"}));
  EXPECT_EQ(engine::SceneManager::Find("Level_0"), nullptr);
}

TEST_F(LevelCycleTest, FirstLevelStartedFromACreatedHandlerIsHeardStartedBeforeCreatedByLaterHandlers) {
  RecordLevelEvents();
  auto levels = MakeLevels();
  // Starting from inside the created event nests one event in the other. Handlers run in order of
  // subscription: the recorder hears created first, then this handler raises started to everyone,
  // and handlers added later hear created only after that.
  auto starter = LevelEvents::OnLevelCreated.Subscribe([&](int) { levels->StartLevel(); });
  levels->SetupLevel(false);
  std::vector<std::string> late;
  auto lateCreated = LevelEvents::OnLevelCreated.Subscribe([&](int) { late.push_back("created"); });
  auto lateStarted = LevelEvents::OnLevelStarted.Subscribe([&](int) { late.push_back("started"); });
  StepUntil([&] { return !late.empty(); });
  // One more frame shows that nothing further is raised once the nested events have finished.
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"created 0", "started 0"}));
  EXPECT_EQ(late, (std::vector<std::string>{"started", "created"}));
  EXPECT_EQ(Rider().GetGameObject().GetScene()->Name(), "Level_0");  // placed by the level's own handler
  EXPECT_TRUE(Rider().IsActive());
  // These handlers capture locals by reference and the events are static, so they must be removed
  // before the test body ends.
  LevelEvents::OnLevelCreated.Unsubscribe(starter);
  LevelEvents::OnLevelCreated.Unsubscribe(lateCreated);
  LevelEvents::OnLevelStarted.Unsubscribe(lateStarted);
}

TEST_F(LevelCycleTest, OnlyASuccessAdvancesTheIndexThatTheNextSetUpUses) {
  // A restart after a success still goes to level 1, because the success has already moved the
  // stored index. Asking for the next level after a failure sets up level 0 again.
  const struct {
    bool success;
    bool restart;
    int nextIndex;
  } cases[] = {{true, false, 1}, {true, true, 1}, {false, true, 0}, {false, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.success ? "success, " : "failure, ") + (c.restart ? "restart" : "next level"));
    // The first case leaves 1 in persistence, so without this the second would begin at level 1
    // and "started 0" would never come.
    Persistence::Instance().SetData<int32_t>(CommonData::LevelIndex, 0);
    events.clear();
    RecordLevelEvents();
    auto levels = MakeLevels();
    levels->SetupLevel(true);
    StepUntil([&] { return Saw("started 0"); });
    if (c.success) Rider().CompleteLevel(); else Rider().FailLevel();
    StepUntil([&] { return Saw(std::string("resulted 0 ") + (c.success ? "ok" : "fail")); });
    if (c.restart) levels->RestartLevel(true); else levels->StartNextLevel(true);
    const std::string next = "started " + std::to_string(c.nextIndex);
    // When the next index is 0, the first start has already put "started 0" in the list, so the
    // wait must be for a second one. For index 1 a single match is enough.
    StepUntil([&] { return std::count(events.begin(), events.end(), next) == (c.nextIndex == 0 ? 2 : 1); });
    EXPECT_EQ(events.back(), next);
    EXPECT_EQ(levels->LevelIndex(), c.nextIndex);
    levels->ClearLevel();
    // Waits for the scene to go, so that the next pass does not find a level scene left over from
    // this one.
    StepUntil([&] { return engine::SceneManager::Find("Level_" + std::to_string(c.nextIndex)) == nullptr; });
    // The next pass records afresh, so handlers from this pass are dropped here to keep them from
    // hearing its events.
    LevelEvents::ResetForTests();
    PlayerEntity::OnPlayerCompletedLevel.Clear();
    PlayerEntity::OnPlayerFailedLevel.Clear();
  }
}

TEST_F(LevelCycleTest, ResultComesAfterTheDelayInRealTimeEvenWithTheGameStopped) {
  RecordLevelEvents();
  auto levels = MakeLevels(1.5f, 0.0f);
  levels->SetupLevel(true);
  StepUntil([&] { return Saw("started 0"); });
  // With the time scale at zero, a delay counted in game time would never run out, so a result
  // arriving at all shows that real time is used.
  engine::Time::SetTimeScale(0.0f);
  Rider().CompleteLevel();
  const int frames = StepUntil([&] { return Saw("resulted 0 ok"); });
  EXPECT_NEAR(frames, 90, 1);  // 1.5 s of 1/60 s frames
  EXPECT_EQ(events[events.size() - 2], "resulting 0 ok");
}

TEST_F(LevelCycleTest, RestartDuringTheResultDelayNeverDeliversTheOldResult) {
  for (const bool success : {true, false}) {
    SCOPED_TRACE(success ? "during the success delay" : "during the failure delay");
    Persistence::Instance().SetData<int32_t>(CommonData::LevelIndex, 0);
    events.clear();
    RecordLevelEvents();
    // Both delays are one second, or 60 frames, so the restart after 10 frames falls inside the
    // delay in either case.
    auto levels = MakeLevels(1.0f, 1.0f);
    levels->SetupLevel(true);
    StepUntil([&] { return Saw("started 0"); });
    if (success) Rider().CompleteLevel(); else Rider().FailLevel();
    Step(10);
    levels->RestartLevel(true);
    Step(180);  // well past the delay
    // Neither "resulting" nor "resulted" appears, so both belong to the end of the delay and a
    // restart cancels them together. The index therefore stays at 0 and the same level is set up
    // again.
    EXPECT_EQ(events, (std::vector<std::string>{"created 0", "started 0", "destroying 0", "destroyed 0", "created 0",
                                                "started 0"}));
    EXPECT_EQ(levels->LevelIndex(), 0);
    levels->ClearLevel();
    Step(2);
    LevelEvents::ResetForTests();
    PlayerEntity::OnPlayerCompletedLevel.Clear();
    PlayerEntity::OnPlayerFailedLevel.Clear();
  }
}

// Each report runs its own delay: the completion falls due about 60 frames after it is made and
// the failure, made 10 frames later, about 10 frames after that. The second does not cancel or
// replace the first.
TEST_F(LevelCycleTest, ACompletionThenAFailureWithinTheDelayReportBothInOrder) {
  RecordLevelEvents();
  auto levels = MakeLevels(1.0f, 1.0f);
  levels->SetupLevel(true);
  StepUntil([&] { return Saw("started 0"); });
  Rider().CompleteLevel();
  Step(10);
  Rider().FailLevel();
  StepUntil([&] { return Saw("resulted 0 fail"); });
  // The failure is still reported for level 0 although the stored index is already 1 by then.
  // Events carry the index of the level being played, not the one to be set up next.
  EXPECT_EQ(events, (std::vector<std::string>{"created 0", "started 0", "resulting 0 ok", "resulted 0 ok",
                                              "resulting 0 fail", "resulted 0 fail"}));
  // A failure that follows a success does not take the advance back.
  EXPECT_EQ(levels->LevelIndex(), 1);
}

// A level torn down before its scene has loaded raises destroying and destroyed without ever
// having raised created. Asking for the next level gives level 0 again here, since no result has
// moved the index.
TEST_F(LevelCycleTest, ARestartOrNextLevelBeforeTheSceneHasLoadedTearsItDownAndTheCycleGoesOn) {
  const struct {
    const char* label;
    void (LevelSystem::*request)(bool);
    int requests;  // one per frame, each before the scene of the level set up last has loaded
  } cases[] = {
      {"restart", &LevelSystem::RestartLevel, 1},
      {"next level", &LevelSystem::StartNextLevel, 1},
      {"restart again before the new scene has loaded", &LevelSystem::RestartLevel, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Persistence::Instance().SetData<int32_t>(CommonData::LevelIndex, 0);
    events.clear();
    RecordLevelEvents();
    fakes::LogCapture log;
    auto levels = MakeLevels();
    levels->SetupLevel(true);
    for (int i = 0; i < c.requests; ++i) {
      if (i > 0) Step();  // the first request's teardown comes through and sets the level up again
      ((*levels).*c.request)(true);
    }
    StepUntil([&] { return Saw("started 0"); });
    std::vector<std::string> expected;
    // One destroying and destroyed pair is expected for each request, then a single created and
    // started. Two requests give six events: two pairs, then "created 0" and "started 0".
    for (int i = 0; i < c.requests; ++i) expected.insert(expected.end(), {"destroying 0", "destroyed 0"});
    expected.insert(expected.end(), {"created 0", "started 0"});
    EXPECT_EQ(events, expected);
    // Dropping a level whose scene is still loading is a normal path, so it must not log a
    // warning.
    EXPECT_TRUE(log.Warnings().empty());

    // Later results and clears come through as usual.
    Rider().CompleteLevel();
    StepUntil([&] { return Saw("resulted 0 ok"); });
    levels->StartNextLevel(true);
    StepUntil([&] { return Saw("started 1"); });
    EXPECT_EQ(events.back(), "started 1");
    levels->ClearLevel();
    StepUntil([&] { return Saw("destroyed 1"); });
    EXPECT_EQ(engine::SceneManager::Find("Level_1"), nullptr);
    LevelEvents::ResetForTests();
    PlayerEntity::OnPlayerCompletedLevel.Clear();
    PlayerEntity::OnPlayerFailedLevel.Clear();
  }
}

TEST_F(LevelCycleTest, ALevelWhoseSceneNeverLoadedCanStillBeClearedAndSetUpAgain) {
  // No scene is written under this name, so the load cannot succeed and the level stays waiting.
  UseScenes({"Level_Missing"});
  RecordLevelEvents();
  fakes::LogCapture log;
  auto levels = MakeLevels();
  levels->SetupLevel(true);
  Step(2);
  levels->RestartLevel(true);
  // Checked without stepping a frame: with no scene to unload, the whole teardown finishes inside
  // the RestartLevel call. The second pair, further down, belongs to the level that the restart
  // set up.
  EXPECT_EQ(events, (std::vector<std::string>{"destroying 0", "destroyed 0"}));
  levels->ClearLevel();
  Step(2);
  EXPECT_EQ(events, (std::vector<std::string>{"destroying 0", "destroyed 0", "destroying 0", "destroyed 0"}));
}

TEST_F(LevelCycleTest, AssetsThatNothingHoldsAnyMoreAreReleasedBeforeTheDestroyedEvent) {
  WriteAsset("settings/UsedByTheLevelOnly.json", "{}");
  WriteAsset("settings/Kept.json", "{}");
  // Keeping just a weak pointer means the test does not hold the asset itself, so it can expire.
  // The other asset is held by a shared pointer and has to survive the same clear.
  const std::weak_ptr<LevelScenes> unused = engine::Assets::LoadSettings<LevelScenes>("settings/UsedByTheLevelOnly");
  const auto kept = engine::Assets::LoadSettings<LevelScenes>("settings/Kept");
  auto levels = MakeLevels();
  levels->SetupLevel(true);
  Step(2);
  // Stays empty until the handler has run, which keeps "not raised yet" apart from "raised while
  // the asset was still alive".
  std::optional<bool> releasedWhenDestroyed;
  auto destroyed = LevelEvents::OnLevelDestroyed.Subscribe([&](int) { releasedWhenDestroyed = unused.expired(); });
  levels->ClearLevel();
  StepUntil([&] { return releasedWhenDestroyed.has_value(); });
  EXPECT_EQ(releasedWhenDestroyed, true);
  // Getting the same pointer back shows that the held asset was not dropped and loaded a second
  // time.
  EXPECT_EQ(engine::Assets::LoadSettings<LevelScenes>("settings/Kept"), kept);
  LevelEvents::OnLevelDestroyed.Unsubscribe(destroyed);
}

// The second request finds a teardown already under way and adds no other. Ten frames leave room
// for an extra teardown or set-up to show itself in the list.
TEST_F(LevelCycleTest, TwoRequestsInOneFrameTearTheLevelDownOnceAndSetUpOneLevel) {
  RecordLevelEvents();
  auto levels = MakeLevels();
  levels->SetupLevel(true);
  StepUntil([&] { return Saw("started 0"); });
  levels->RestartLevel(true);
  levels->StartNextLevel(true);
  Step(10);
  EXPECT_EQ(events, (std::vector<std::string>{"created 0", "started 0", "destroying 0", "destroyed 0", "created 0",
                                              "started 0"}));
}

TEST_F(LevelCycleTest, NextLevelIsSetUpInsideTheDestroyedEventBeforeItsLaterHandlers) {
  auto levels = MakeLevels();
  levels->SetupLevel(true);
  Step(2);
  const auto* first = levels->CurrentLevel();
  const vantry::Commons::Levels::ILevel* seenByLaterHandler = nullptr;
  // Subscribed after the level was set up, so it runs behind the system's own handling of the
  // event and should already see the new level as current.
  auto later = LevelEvents::OnLevelDestroyed.Subscribe([&](int) { seenByLaterHandler = levels->CurrentLevel(); });
  // Starts as true so that the check below fails if the handler never runs.
  bool loadedWhenDestroyed = true;
  auto destroyed = LevelEvents::OnLevelDestroyed.Subscribe(
      [&](int) { loadedWhenDestroyed = engine::SceneManager::Find("Level_1") != nullptr; });
  Rider().CompleteLevel();
  // Nothing is recorded in this test, so the index moving to 1 serves as the sign that the result
  // has been delivered.
  StepUntil([&] { return levels->LevelIndex() == 1; });
  levels->StartNextLevel(true);
  StepUntil([&] { return seenByLaterHandler != nullptr; });
  EXPECT_NE(seenByLaterHandler, first);
  EXPECT_FALSE(loadedWhenDestroyed);  // the next scene loads only after the old one is gone
  LevelEvents::OnLevelDestroyed.Unsubscribe(later);
  LevelEvents::OnLevelDestroyed.Unsubscribe(destroyed);
}

TEST_F(LevelCycleTest, LevelPropertiesAreReadFromTheScenesHolder) {
  UseScenes({"Level_Bonus", "Level_Bare"});
  RecordLevelEvents();
  auto levels = MakeLevels();
  // Starts as true to show that a failed lookup overwrites the output with the type's default
  // instead of leaving it alone. The number below goes from 7 to 0 in the same way.
  bool value = true;
  EXPECT_FALSE(levels->TryGetLevelProperty("isBonusLevel", value));  // nothing set up yet
  EXPECT_FALSE(value);
  levels->SetupLevel(true);
  StepUntil([&] { return Saw("started 0"); });
  EXPECT_TRUE(levels->TryGetLevelProperty("isBonusLevel", value));
  EXPECT_TRUE(value);
  int number = 7;
  EXPECT_FALSE(levels->TryGetLevelProperty("noSuchProperty", number));
  EXPECT_EQ(number, 0);
  // A property that exists but has another type throws, whereas a missing one just returns false.
  EXPECT_THROW(levels->TryGetLevelProperty("isBonusLevel", number), FrameworkError);

  Rider().CompleteLevel();
  StepUntil([&] { return levels->LevelIndex() == 1; });
  levels->StartNextLevel(true);
  StepUntil([&] { return Saw("started 1"); });  // a scene without a holder is still created
  EXPECT_FALSE(levels->TryGetLevelProperty("isBonusLevel", value));
}

TEST_F(LevelCycleTest, AnUnrelatedSceneLoadingWhileTheWorldWaitsRaisesNoCreated) {
  UseScenes({"Level_Missing"});
  RecordLevelEvents();
  fakes::LogCapture log;
  auto levels = MakeLevels();
  levels->SetupLevel(true);
  // This scene is in the build but is not the one the world waits for, so its loading must not be
  // taken for the level's own.
  engine::SceneManager::LoadAdditive("Level_1");
  Step(5);
  EXPECT_NE(engine::SceneManager::Find("Level_1"), nullptr);
  EXPECT_TRUE(events.empty());
  // An assertion that stops the test is needed here, because front() on an empty list is
  // undefined.
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_NE(log.Lines().front().text.find("Level_Missing"), std::string::npos);
}

TEST_F(LevelCycleTest, TypeNamesThatNameNoUsableTypeAreConfigurationErrors) {
  // The first two rows name types that do not exist. The last two name real types of the wrong
  // kind, with level and world swapped, and get a different message.
  const struct {
    const char* levelType;
    const char* worldType;
    const char* message;
  } cases[] = {
      {"vantry.Commons.Levels.Nope", kWorld, "ILevel implementation vantry.Commons.Levels.Nope not found!"},
      {kLevel, "vantry.Commons.Levels.Nope", "ILevelWorld implementation vantry.Commons.Levels.Nope not found!"},
      {kWorld, kWorld, "Cannot create ILevel instance from type: vantry.Commons.Levels.PerSceneLevelWorld"},
      {kLevel, kLevel, "Cannot create ILevelWorld instance from type: vantry.Commons.Levels.Level"},
  };
  for (const auto& c : cases) {
    // Stays empty if nothing is thrown, so the comparison fails in that case too. Both calls sit
    // in the try block, so the test does not fix which of them must throw.
    std::string message;
    try {
      LevelSystem levels;
      levels.Initialize(0, 0, c.levelType, c.worldType, &worldParameters);
      levels.SetupLevel(false);
    } catch (const FrameworkError& e) {
      message = e.what();
    }
    EXPECT_EQ(message, c.message);
  }
}

TEST_F(LevelCycleTest, TheRiderIsMadeOnceFromItsTemplate) {
  auto* first = PlayerEntity::Current();
  EXPECT_EQ(PlayerEntity::Current(), first);
  EXPECT_EQ(engine::FindObjectsOfType<PlayerEntity>(true).size(), 1u);
  // Making the rider also stores the name of the template that was used.
  EXPECT_EQ(Persistence::Instance().GetData<std::string>(CommonData::Player, ""), "PlayerDefault");
}

TEST_F(LevelCycleTest, AStoredRiderTemplateThatIsNotAPackagedTemplateFallsBackToTheDefault) {
  WriteRiderTemplate("RiderB");
  // A template that can be read but holds only a plain object, with no rider in it.
  WriteAsset("templates/NoRider.json", R"({"objects": [{"id": 1, "name": "Plain"}]})");
  const struct {
    const char* stored;
    const char* used;
  } cases[] = {{"RiderB", "RiderB"},          {"NoSuchRider", "PlayerDefault"}, {"../scenes/Main", "PlayerDefault"},
               {"/etc/passwd", "PlayerDefault"}, {"", "PlayerDefault"},          {"NoRider", "PlayerDefault"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // Drops the current rider so that Current() has to make a new one from the name stored next.
    PlayerEntity::ResetForTests();
    Persistence::Instance().SetData<std::string>(CommonData::Player, c.stored);
    fakes::LogCapture log;
    ASSERT_NE(PlayerEntity::Current(), nullptr);
    // On a fallback the stored name is replaced as well: "NoSuchRider" reads back as
    // "PlayerDefault".
    EXPECT_EQ(Persistence::Instance().GetData<std::string>(CommonData::Player, ""), c.used);
    // One side is made a std::string so that the text is compared and not two pointers. Keeping
    // the stored name logs no warning, and a fallback logs exactly one.
    EXPECT_EQ(log.Warnings().size(), std::string(c.stored) == c.used ? 0u : 1u);
  }
}

TEST(NoopLevelTest, EveryOperationSaysTheLevelTypeIsMissing) {
  vantry::Commons::Levels::NoopLevel level;
  fakes::LogCapture log;
  level.Create(0, 0, 0, false, nullptr, nullptr);
  level.Clear(false);
  level.Start();
  bool value = true;
  EXPECT_FALSE(level.TryGetLevelProperty("isBonusLevel", value));
  EXPECT_FALSE(value);
  const std::vector<std::string> warnings = {"Calling empty ILevel.Create method", "Calling empty ILevel.Clear method",
                                             "Calling empty ILevel.Start method",
                                             "Calling empty ILevel.GetLevelProperty method"};
  EXPECT_EQ(log.Warnings(), warnings);
  // Four of the eight lines are the warnings above; the rest are logged at some other level.
  EXPECT_EQ(log.Lines().size(), 8u);
}

}  // namespace
