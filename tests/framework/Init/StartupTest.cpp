/*
 * Follows the game's start-up from the settings check to the first level being set up. Some tests
 * activate a GameInitializer, as a scene would; others build a GameSystems registry directly and
 * call its steps. The order is the same in both: settings are checked, the systems are created,
 * Main loading initialises some of them, and the screens-ready signal starts the support services
 * and then the tail. Systems, seams, level events and app state are static, so loops over cases
 * reset them before each round.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/App.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/services/PublisherSdk.h"
#include "fakes/GameFixture.h"
#include "fakes/LogCapture.h"
#include "fakes/StartupSettings.h"
#include "framework/ABTest/PalomirTestParameters.h"
#include "framework/Data/Persistence.h"
#include "framework/Init/GameInitializer.h"
#include "framework/Init/GameSystemArgs.h"
#include "framework/Init/GameSystems.h"
#include "framework/Levels/PerSceneLevelWorldParametersWithTutorialStart.h"
#include "framework/Support/TambrelAdapterSystem.h"
#include "framework/Utility/Scenes.h"

namespace {

using vantry::Commons::Init::SystemParameterMap;
using vantry::Commons::Levels::LevelEvents;
using vantry::Commons::Levels::LevelScenes;
using vantry::Commons::Levels::LevelSystemParameters;
using vantry::Commons::Levels::PerSceneLevelWorldParametersWithTutorialStart;
using vantry::Commons::Shop::CurrencySystemParameters;
using vantry::Commons::Support::SupportSystem;
using vantry::Commons::Support::SupportSystemParameters;
using vantry::Commons::Utility::FrameworkError;
using vantry::Game::ABTest::ABTestConfig;
using vantry::Game::ABTest::ABTestSystemSettings;
using vantry::Game::ABTest::PalomirTestParameters;
using vantry::Game::Gameplay::Systems::DailyLoginReward::DailyLoginRewardSystemSettings;
using vantry::ProjectInitializer::Init::GameInitializer;
using vantry::ProjectInitializer::Init::GameSystemArgs;
using vantry::ProjectInitializer::Init::GameSystems;

// An essential support service that reports back twice, from inside its own start.
class ImmediateService : public engine::Reflected, public SupportSystem::ISystem {
 public:
  std::string Name() const override { return "Immediate"; }
  void Init(std::function<void(ISystem*)> onDone) override {
    // The caller has to cope with a completion that arrives before Init has returned, and with a
    // second one after it.
    onDone(this);
    onDone(this);
  }
};
// Settings refer to the service by this text, so it must equal the name given to
// MakeStartupSettings.
ENGINE_REGISTER_TYPE(ImmediateService, "tests.ImmediateService");

using fakes::Ref;

class StartupTest : public testing_support::GameFixture, protected fakes::StartupSettings {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    StartTimers();
    StartAudio();
    // The tail of a successful start loads the first level, so the scenes named in the settings
    // have to exist on disk.
    WriteLevelScene("Level_0");
    WriteLevelScene("Level_1");
    WriteRiderTemplate();
    MakeStartupSettings(root_, {"Level_0", "Level_1"}, "tests.ImmediateService");
    dailySettings = std::make_shared<DailyLoginRewardSystemSettings>();
    dailySettings->dailyLoginRewardDataArray.resize(3);
  }

  // Collects raw pointers to the settings the fixture owns. The fixture must outlive the systems
  // built from the map, and a test that wants other settings changes the members in place.
  SystemParameterMap Map() const {
    SystemParameterMap map;
    map.Set(GameSystemArgs::LevelSystemParameters, levelSettings.get());
    map.Set(GameSystemArgs::CurrencySystemParameters, currencySettings.get());
    map.Add(GameSystemArgs::SupportSystemParam, supportSettings.get());
    map.Add(GameSystemArgs::InGameEntitiesSystemParam, gameplay.inGameEntities.get());
    map.Add(GameSystemArgs::CurrencyTrackerSystemParam, gameplay.currencyTracker.get());
    map.Add(GameSystemArgs::PowerUpSystemParam, gameplay.powerUps.get());
    map.Add(GameSystemArgs::ReusableParticleSystemParam, gameplay.particles.get());
    map.Add(GameSystemArgs::FxSystemParam, fxSettings.get());
    map.Add(GameSystemArgs::ABTestSystemParam, abSettings.get());
    map.Add(GameSystemArgs::DailyLoginRewardSystemParam, dailySettings.get());
    return map;
  }
  // Builds the systems without a GameInitializer. The configuration goes in first because
  // Initialize compares it with the one in the A/B settings. The tail has not run yet: the caller
  // starts it with OnUIInitialized.
  std::unique_ptr<GameSystems> Registry() {
    auto systems = std::make_unique<GameSystems>();
    systems->SetAbTestConfig(config.get());
    systems->Initialize(Map());
    return systems;
  }
  GameInitializer* Initializer(bool active = true) {
    engine::GameObject* object = engine::GameObject::Create("Initializers");
    // Enabling the component is what begins the start-up, so the object stays inactive until its
    // fields are filled. With active false the caller can still change fields and then either
    // activate it or call a check directly.
    object->SetActive(false);
    auto* initializer = object->AddComponent<GameInitializer>();
    FillInitializer(*initializer, fxSettings);
    if (active) object->SetActive(true);
    return initializer;
  }
  // Counts only traces that equal the whole line.
  int Count(const std::string& line) const { return static_cast<int>(std::count(traces.begin(), traces.end(), line)); }

  // Clears the level that the start-up tail has just set up, while its scene is still loading, and
  // checks that the cycle goes on: the level is torn down and never reported created.
  void ClearTheFirstLevelBeforeItHasLoaded() {
    std::vector<std::string> heard;
    auto created = LevelEvents::OnLevelCreated.Subscribe([&](int l) { heard.push_back("created " + std::to_string(l)); });
    auto destroyed =
        LevelEvents::OnLevelDestroyed.Subscribe([&](int l) { heard.push_back("destroyed " + std::to_string(l)); });
    GameSystems::LevelSystem->ClearLevel();
    // These steps would be enough for a wrongly surviving load to report "created 0", which the
    // comparison below would catch.
    Step(3);
    EXPECT_EQ(heard, std::vector<std::string>{"destroyed 0"});
    // The level events are static and both lambdas refer to the local list, so they must not
    // outlive this call.
    LevelEvents::OnLevelCreated.Unsubscribe(created);
    LevelEvents::OnLevelDestroyed.Unsubscribe(destroyed);
  }

};

TEST_F(StartupTest, SettingsCheckNamesTheFirstFailingParameter) {
  using Kind = FrameworkError::Kind;
  // Each case spoils one setting and names the error it must cause. The last spoils two, to pin
  // the order of the checks.
  const struct {
    const char* label;
    std::function<void(LevelSystemParameters&, CurrencySystemParameters&)> spoil;
    Kind kind;
    const char* parameter;
    const char* message;
  } cases[] = {
      {"blank level type", [](auto& l, auto&) { l.levelTypeName = "  "; }, Kind::ArgumentNull,
       "LevelSystemParameters.LevelTypeName", "Parameter null or empty"},
      {"empty world type", [](auto& l, auto&) { l.levelWorldTypeName = ""; }, Kind::ArgumentNull,
       "LevelSystemParameters.LevelWorldTypeName", "Parameter null or empty"},
      {"negative success delay", [](auto& l, auto&) { l.levelSuccessSignalDelay = -0.1f; }, Kind::ArgumentOutOfRange,
       "LevelSystemParameters.LevelSuccessSignalDelay", "Value less than 0"},
      {"negative failure delay", [](auto& l, auto&) { l.levelFailureSignalDelay = -1; }, Kind::ArgumentOutOfRange,
       "LevelSystemParameters.LevelFailureSignalDelay", "Value less than 0"},
      {"no world parameters", [](auto& l, auto&) { l.levelWorldParameters = {}; }, Kind::Argument,
       "LevelSystemParameters.LevelWorldParameters", "World parameters class must implement ILevelWorldParameters"},
      {"world parameters of another kind",
       [](auto& l, auto&) { l.levelWorldParameters.asset = std::make_shared<CurrencySystemParameters>(); },
       Kind::Argument, "LevelSystemParameters.LevelWorldParameters",
       "World parameters class must implement ILevelWorldParameters"},
      {"negative starting coins", [](auto&, auto& c) { c.startingSoftCurrencyAmount = -1; }, Kind::ArgumentOutOfRange,
       "CurrencySystemParameters.StartingSoftCurrencyAmount", "Value less than 0"},
      {"first failure wins",
       [](auto& l, auto& c) {
         // A level setting and a currency setting are both wrong, and the level one must be
         // reported.
         l.levelFailureSignalDelay = -1;
         c.startingSoftCurrencyAmount = -1;
       },
       Kind::ArgumentOutOfRange, "LevelSystemParameters.LevelFailureSignalDelay", "Value less than 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Works on copies, so the damage of one case does not reach the next.
    auto level = std::make_shared<LevelSystemParameters>(*levelSettings);
    auto currency = std::make_shared<CurrencySystemParameters>(*currencySettings);
    c.spoil(*level, *currency);
    GameInitializer* initializer = Initializer(false);
    initializer->levelSystemParameters = Ref(level);
    initializer->currencySystemParameters = Ref(currency);
    try {
      initializer->CheckCommonParametersValidity();
      // Getting here means nothing was thrown, which would otherwise pass unnoticed.
      ADD_FAILURE() << "the check passed";
    } catch (const FrameworkError& e) {
      EXPECT_EQ(e.GetKind(), c.kind);
      EXPECT_EQ(e.ParamName(), c.parameter);
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // The unspoiled settings pass, so the failures above come from the spoiled values.
  EXPECT_NO_THROW(Initializer(false)->CheckCommonParametersValidity());
}

TEST_F(StartupTest, BadSettingsStopStartUpBeforeAnySystemExists) {
  levelSettings->levelSuccessSignalDelay = -1;
  // Must exist before the initializer, which starts up as soon as it is created here.
  fakes::LogCapture log;
  Initializer();
  // The failure does not come out of Initializer as an exception. It shows in the missing systems
  // and in the log.
  EXPECT_FALSE(GameSystems::LevelSystem);
  EXPECT_FALSE(GameSystems::SupportSystem);
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_NE(log.Lines().front().text.find("Value less than 0"), std::string::npos);
}

TEST_F(StartupTest, ATypeNameResolvingToNothingEndsTheStartNamingTheFileAndTheField) {
  const struct {
    const char* label;
    std::function<void(LevelSystemParameters&)> spoil;
    const char* error;
  } cases[] = {
      {"level type", [](auto& l) { l.levelTypeName = "vantry.Nothing"; },
       "assets/settings/LevelSystemParameters.json: field 'levelTypeName': ILevel implementation vantry.Nothing "
       "not found!"},
      {"world type", [](auto& l) { l.levelWorldTypeName = "vantry.NoWorld"; },
       "assets/settings/LevelSystemParameters.json: field 'levelWorldTypeName': ILevelWorld implementation "
       "vantry.NoWorld not found!"},
      {"negative delay", [](auto& l) { l.levelSuccessSignalDelay = -1; },
       "assets/settings/LevelSystemParameters.json: field 'levelSuccessSignalDelay': Value less than 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A failed start leaves its mark in static state, and each case must begin without the failure
    // of the one before.
    GameSystems::ResetForTests();
    engine::App::ResetForTests();
    auto level = std::make_shared<LevelSystemParameters>(*levelSettings);
    c.spoil(*level);
    fakes::LogCapture log;
    GameInitializer* initializer = Initializer(false);
    initializer->levelSystemParameters = Ref(level);
    // The error names the file from this path: "settings/LevelSystemParameters" becomes
    // "assets/settings/LevelSystemParameters.json". Settings built in memory have no path of their
    // own.
    initializer->levelSystemParameters.path = "settings/LevelSystemParameters";
    initializer->GetGameObject().SetActive(true);

    EXPECT_TRUE(engine::App::Failed());
    EXPECT_TRUE(engine::App::QuitRequested());
    // The initializer keeps no registry from a start that failed.
    EXPECT_EQ(initializer->Systems(), nullptr);
    // One failure gives one line, so the cause is not buried under errors that follow from it.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(c.error), std::string::npos) << log.Lines()[0].text;
    // The start-up signals that still come in this frame find nothing half made to drive.
    GameInitializer::OnUIInitializationFinishSignal();
    vantry::Commons::Utility::Scenes::OnMainSceneLoaded.Raise();
    // Destruction waits for a frame, so the step keeps this initializer out of the next case.
    engine::Destroy(&initializer->GetGameObject());
    Step(1);
  }
}

TEST_F(StartupTest, AFailingStartUpStepEndsTheStartInsteadOfLeavingTheGameWaiting) {
  // Both failures lie beyond the settings check. The start goes well at first and breaks only when
  // the given signal arrives.
  const struct {
    const char* label;
    std::function<void(SupportSystemParameters&)> spoil;
    std::function<void()> signal;
    const char* error;
  } cases[] = {
      {"incomplete content when Main has loaded",
       [](SupportSystemParameters&) {
         // The seam runs when Main has loaded, so its exception comes up inside that event's
         // handlers.
         GameSystems::GetSeams().skinStoreAdapterInitialize = [] { throw std::invalid_argument("no sound named 'Coin'"); };
       },
       [] { vantry::Commons::Utility::Scenes::OnMainSceneLoaded.Raise(); }, "\"Main\" loaded: no sound named 'Coin'"},
      {"an unknown support service when the screens are ready",
       [](SupportSystemParameters& support) { support.Record = {{"vantry.Nope", true, {}}}; },
       [] { GameInitializer::OnUIInitializationFinishSignal(); },
       "assets/settings/SupportSystemParameters.json: field 'Record': Support system vantry.Nope is invalid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    GameSystems::ResetForTests();
    engine::App::ResetForTests();
    // Changes the shared settings themselves and not a copy; the case that does so is the last
    // one.
    c.spoil(*supportSettings);
    fakes::LogCapture log;
    GameInitializer* initializer = Initializer(false);
    initializer->supportSystemParameters.path = "settings/SupportSystemParameters";
    initializer->GetGameObject().SetActive(true);
    // Shows that the failure asserted below comes from the signal and not from the activation.
    ASSERT_FALSE(engine::App::Failed());
    c.signal();
    EXPECT_TRUE(engine::App::Failed());
    // Later handlers of the same signal may still log (a missing light, say); the error must be there.
    const auto& lines = log.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const auto& line) { return line.text.find(c.error) != std::string::npos; }))
        << (lines.empty() ? std::string("no log line") : lines.back().text);
    engine::Destroy(&initializer->GetGameObject());
    Step(1);
  }
}

TEST_F(StartupTest, AMissingOrSecondABConfigurationStopsStartUpNamingTheField) {
  using Kind = FrameworkError::Kind;
  // The configuration is named in two places, on the initializer and in the A/B settings. The
  // cases leave out each in turn and then make them disagree.
  const struct {
    const char* label;
    bool initializerHasConfig;
    std::function<void(ABTestSystemSettings&)> spoil;
    Kind kind;
    const char* parameter;
    const char* message;
  } cases[] = {
      {"none on the initializer", false, [](auto&) {}, Kind::ArgumentNull, "GameInitializer.abTestConfig",
       "No A/B configuration: GameInitializer.abTestConfig is not set"},
      {"none in the A/B settings", true, [](auto& s) { s.abTestConfig = {}; }, Kind::ArgumentNull,
       "ABTestSystemSettings.abTestConfig", "No A/B configuration: ABTestSystemSettings.abTestConfig is not set"},
      {"another one in the A/B settings", true,
       [](auto& s) { s.abTestConfig.asset = std::make_shared<ABTestConfig>(); }, Kind::Argument,
       "ABTestSystemSettings.abTestConfig",
       "ABTestSystemSettings.abTestConfig is not the A/B configuration of GameInitializer.abTestConfig; both must "
       "name the same one"},
  };
  // Kept to restore the settings at the top of every round, since the cases spoil them in place.
  const ABTestSystemSettings good = *abSettings;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    GameSystems::ResetForTests();
    *abSettings = good;
    c.spoil(*abSettings);
    GameSystems systems;
    // A null pointer stands for an initializer whose field was left empty.
    systems.SetAbTestConfig(c.initializerHasConfig ? config.get() : nullptr);
    try {
      systems.Initialize(Map());
      ADD_FAILURE() << "start-up went on";
    } catch (const FrameworkError& e) {
      EXPECT_EQ(e.GetKind(), c.kind);
      EXPECT_EQ(e.ParamName(), c.parameter);
      EXPECT_STREQ(e.what(), c.message);
    }
    // The static slot is still empty, so the check ran ahead of the creation of the systems.
    EXPECT_FALSE(GameSystems::LevelSystem) << "stopped before any system exists";
  }
}

TEST_F(StartupTest, EnablingCreatesTheRegistryOnceAndHoldsTheEngineAnalyticsBack) {
  GameInitializer* initializer = Initializer();
  ASSERT_NE(initializer->Systems(), nullptr);
  // Enabling alone fills these static slots; no signal has been raised yet.
  EXPECT_TRUE(GameSystems::LevelSystem && GameSystems::CurrencySystem && GameSystems::SupportSystem &&
              GameSystems::ABTestSystem && GameSystems::FxSystem && GameSystems::AdsControllerSystem &&
              GameSystems::DailyLoginRewardSystem);
  EXPECT_FALSE(GameSystems::AnalyticsSystem);  // made by the start-up tail
  EXPECT_FALSE(engine::EngineAnalytics::Running());
  auto* level = GameSystems::LevelSystem.get();
  // Switching the object off and on enables the component a second time. The same pointer
  // afterwards shows that no second registry was built.
  initializer->GetGameObject().SetActive(false);
  initializer->GetGameObject().SetActive(true);
  EXPECT_EQ(GameSystems::LevelSystem.get(), level);
}

TEST_F(StartupTest, MainLoadedInitialisesTheRegistrysSystemsBeforeLaterHandlers) {
  std::vector<std::string> order;
  auto& seams = GameSystems::GetSeams();
  seams.skinStoreAdapterInitialize = [&] { order.push_back("skin store adapter"); };
  seams.podiumDisplaySystemInitialize = [&] { order.push_back("podium"); };
  // The registry subscribes to the Main-loaded event while it is set up, ahead of the handler
  // added below. Handlers run in the order they were subscribed, which is what puts "later" last.
  auto systems = Registry();
  auto later = vantry::Commons::Utility::Scenes::OnMainSceneLoaded.Subscribe([&] { order.push_back("later"); });
  vantry::Commons::Utility::Scenes::OnMainSceneLoaded.Raise();
  EXPECT_EQ(order, (std::vector<std::string>{"skin store adapter", "podium", "later"}));
  // The lambda refers to a local list, and the event outlives this test.
  vantry::Commons::Utility::Scenes::OnMainSceneLoaded.Unsubscribe(later);
}

TEST_F(StartupTest, ScreensReadySignalRunsTheTailOnceAndSetsUpTheFirstLevelWithoutStartingIt) {
  // Recording starts before the initializer exists, so no level event can be missed.
  RecordLevelEvents();
  Initializer();
  GameInitializer::OnUIInitializationFinishSignal();  // the service reports twice inside its start
  GameInitializer::OnUIInitializationFinishSignal();
  // Completion has now been reported in several ways: by two signals, by a service that answers
  // twice, and by this direct raise. A tail that ran again would add another "created 0".
  GameSystems::SupportSystem->OnInitializationCompleted.Raise();
  // The level scene loads over several frames, and "created" is reported only after that.
  Step(10);
  EXPECT_EQ(events, (std::vector<std::string>{"created 0"}));
  EXPECT_TRUE(ABTestConfig::IsInitialized());
  EXPECT_TRUE(GameSystems::AnalyticsSystem);
}

TEST_F(StartupTest, PerFrameSystemsRunOnlyAfterTheTailAndInTheirOrder) {
  // Skins update in every case, while the store and the adapter each depend only on their own
  // flag. The last case shows that the adapter does not wait for the store.
  const struct {
    bool storeInitialized, adapterInitialized;
    std::vector<std::string> calls;
  } cases[] = {
      {false, false, {"skins"}},
      {true, false, {"skins", "store"}},
      {true, true, {"skins", "store", "adapter"}},
      {false, true, {"skins", "adapter"}},
  };
  for (const auto& c : cases) {
    GameSystems::ResetForTests();
    std::vector<std::string> calls;
    auto& seams = GameSystems::GetSeams();
    seams.skinSystemUpdateFrame = [&](float) { calls.push_back("skins"); };
    seams.storeSystemInitialized = [&] { return c.storeInitialized; };
    seams.storeSystemUpdateFrame = [&](float) { calls.push_back("store"); };
    seams.skinStoreAdapterInitialized = [&] { return c.adapterInitialized; };
    seams.skinStoreAdapterUpdateFrame = [&](float) { calls.push_back("adapter"); };
    auto systems = Registry();
    systems->Update(0.016f);
    // The systems exist, but until the tail has run Update must not reach any of them.
    EXPECT_TRUE(calls.empty());
    systems->OnUIInitialized();
    systems->Update(0.016f);
    EXPECT_EQ(calls, c.calls);
    // The tail has begun to load level 0. It is cleared here so that the load does not run on into
    // the next case.
    ClearTheFirstLevelBeforeItHasLoaded();
  }
}

TEST_F(StartupTest, CohortIsReportedOncePerAppVersion) {
  const std::string version(engine::App::Version());
  // The stored value is the app version that last reported its cohort. A report is due when it is
  // absent or differs from the running version.
  const struct {
    const char* label;
    std::optional<std::string> storedVersion;
    std::string cohort;
    bool logged;
  } cases[] = {
      {"first start without a cohort", std::nullopt, "", true},
      {"first start in cohort B", std::nullopt, "B", true},
      {"same version again", version, "B", false},
      {"after an update", std::string("0.0.0-before"), "B", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    GameSystems::ResetForTests();
    // The store is kept between rounds, so the version written by one case would silence the next.
    engine::KeyValueStore::DeleteAll();
    if (c.storedVersion) engine::KeyValueStore::SetString(GameSystems::AB_COHORT_ASSIGNED_KEY, *c.storedVersion);
    engine::StandInConfig sdk;
    sdk.cohort = c.cohort;
    // The cohort has to be in place before the registry is built and the tail reads it.
    engine::PublisherSdk::Configure(sdk);
    // The count below must cover this case alone.
    traces.clear();
    CaptureTrace();
    auto systems = Registry();
    systems->OnUIInitialized();
    // A player without a cohort is reported as "Control", not with an empty name.
    const std::string line = "analytics AB_COHORT_ASSIGNED class 0 [Cohort_Name :: " +
                             (c.cohort.empty() ? std::string("Control") : c.cohort) + "]";
    EXPECT_EQ(Count(line), c.logged ? 1 : 0);
    // The current version is stored afterwards in every case, also when nothing was logged.
    EXPECT_EQ(engine::KeyValueStore::GetString(GameSystems::AB_COHORT_ASSIGNED_KEY), version);
    ClearTheFirstLevelBeforeItHasLoaded();
  }
}

TEST_F(StartupTest, EngineAnalyticsResumeOnlyWithTheSdksAnalyticsConsent) {
  const struct {
    const char* label;
    std::optional<bool> consent;  // none: the SDK never reported
    bool running;
    size_t warnings;
  } cases[] = {{"consent", true, true, 0}, {"no consent", false, false, 0}, {"no result", std::nullopt, false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    GameSystems::ResetForTests();
    engine::EngineAnalytics::Reset();
    if (c.consent) {
      engine::SdkInitResult result;
      result.analyticsConsentGranted = *c.consent;
      // Has to be set before the tail runs, because that is where the consent is looked at. The
      // case without a result skips this.
      vantry::Game::Support::TambrelAdapterSystem::TambrelInitResult = result;
    }
    fakes::LogCapture log;
    auto systems = Registry();
    // Creating the registry holds the analytics back whatever the consent says; only the tail may
    // resume them.
    EXPECT_FALSE(engine::EngineAnalytics::Running());
    systems->OnUIInitialized();
    EXPECT_EQ(engine::EngineAnalytics::Running(), c.running);
    // A missing result counts as no consent, but unlike a refusal it also leaves a warning.
    EXPECT_EQ(log.Warnings().size(), c.warnings);
    ClearTheFirstLevelBeforeItHasLoaded();
  }
}

}  // namespace

namespace {

TEST_F(StartupTest, TheDailyLoginCountsTodayAtStartUpAndReachesTheStoreThroughItsSeams) {
  using vantry::Game::Gameplay::Systems::DailyLoginReward::DailyLoginReward;
  using vantry::Game::Gameplay::Systems::DailyLoginReward::DailyLoginRewardType;
  std::vector<int> asked;
  // Records which product classes are asked for and has a legendary only in class 1, so the answer
  // depends on the search going past class 0.
  GameSystems::GetSeams().storeHasDrawableLegendary = [&](int productClass) {
    asked.push_back(productClass);
    return productClass == 1;
  };
  auto systems = Registry();
  ASSERT_TRUE(GameSystems::DailyLoginRewardSystem);
  // No login call was made here, so today was counted while the registry was being built.
  EXPECT_EQ(GameSystems::DailyLoginRewardSystem->Persistence().TotalUniqueLoginDays(), 1);
  EXPECT_TRUE(std::filesystem::exists(vantry::Commons::Data::Persistence::FilePath())) << "saved during start-up";
  const DailyLoginReward skin(DailyLoginRewardType::LegendaryRandomSkin, 1, "");
  EXPECT_TRUE(GameSystems::DailyLoginRewardSystem->IsRewardClaimable(skin));
  // Class 0 said no and class 1 said yes, so both were asked once and in that order.
  EXPECT_EQ(asked, (std::vector<int>{0, 1}));
}

}  // namespace
