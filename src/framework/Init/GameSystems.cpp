/*
 * Creates the game's systems from the settings map and carries start-up through its later stages.
 * Initialize makes the systems and subscribes; the main scene's load starts sound, store adapter
 * and podium; the screens-ready call starts the support services, and their completion runs the
 * tail, which ends with the first level. Until the tail has finished, Update drops its frames. The
 * systems live in static slots, so the lambdas here capture nothing and look them up when called.
 * The static seams hold replaceable calls, mostly into the skins and the store, and Initialize
 * keeps any that are already set.
 */
#include "framework/Init/GameSystems.h"

#include "engine/core/Loop.h"
#include "engine/platform/App.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/services/PublisherSdk.h"
#include "framework/ABTest/ABTestConfig.h"
#include "framework/Data/Persistence.h"
#include "framework/Init/GameInitializer.h"
#include "framework/Init/GameSystemArgs.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/Player/PlayerEntity.h"
#include "framework/Support/TambrelAdapterSystem.h"
#include "framework/Utility/FrameworkError.h"
#include "framework/Utility/Lifecycle.h"
#include "framework/Utility/Scenes.h"
#include "gameplay/Systems/CurrencyTrackerSystem.h"
#include "gameplay/Systems/EnvironmentVisualChangerSystem.h"
#include "gameplay/Systems/GravityChangerSystem.h"
#include "gameplay/Systems/InGameEntitiesSystem.h"
#include "gameplay/Systems/LightControllerSystem.h"
#include "gameplay/Systems/PowerUpSystem.h"
#include "gameplay/Systems/ReusableParticleSystem.h"
#include "gameplay/Systems/ZoneSystem.h"
#include "gameplay/Utility/LayerMaskUtility.h"
#include "store/Skins/StickSkinChanger.h"

namespace vantry::ProjectInitializer::Init {

namespace {

// Initialising this constant registers the reset during static initialisation, without a call from
// elsewhere; its value is never read.
[[maybe_unused]] const bool kJoinsEngineReset = [] {
  engine::AddEngineReset(&GameSystems::ResetForTests);
  return true;
}();

// An empty slot is skipped without an error, so the start-up stages and the frame also work in a
// registry made without skins, store settings or podium.
template <class F, class... Args>
void CallIfSet(const F& slot, Args&&... args) {
  if (slot) slot(std::forward<Args>(args)...);
}

// A start-up step that fails (incomplete content, a bad configuration) ends the start: left to
// the engine's guard it would only be logged, and the game would wait for good for what follows.
template <class F>
void StartStep(const char* step, F&& run) {
  try {
    run();
  } catch (const std::exception& error) {
    // The steps after the failing one are skipped. In the tail this leaves initComplete false, so
    // Update goes on doing nothing.
    engine::App::Fail(std::string("start-up, ") + step + ": " + error.what());
  }
}

}  // namespace

GameSystems::Seams& GameSystems::GetSeams() {
  // One object for the whole process, made on first use. The test reset assigns new contents to
  // it, so references to it stay valid.
  static Seams seams;
  return seams;
}

GameSystems::~GameSystems() {
  // False when Initialize threw before subscribing, and then there is nothing to undo.
  if (!subscribed) return;
  Commons::Utility::Scenes::OnMainSceneLoaded.Unsubscribe<&GameSystems::OnMainSceneLoaded>(this);
  // The slot can be empty here, when creating the support system threw after the scene
  // subscription or when the test reset has emptied it.
  if (SupportSystem) SupportSystem->OnInitializationCompleted.Unsubscribe<&GameSystems::OnSupportSystemInitComplete>(this);
}

namespace {

// The cohort's values live inside the one configuration that the start-up tail initialises. Without
// it, or with another one in the A/B settings, every A/B read would fail much later, far from the
// cause; so start-up stops here, naming the field.
void CheckAbTestConfiguration(const Game::ABTest::ABTestConfig* config, const Commons::Init::SystemParameterMap& map) {
  using Commons::Utility::FrameworkError;
  if (config == nullptr) {
    throw FrameworkError(FrameworkError::Kind::ArgumentNull,
                         "No A/B configuration: GameInitializer.abTestConfig is not set",
                         "GameInitializer.abTestConfig");
  }
  // Null both when the id is absent and when the object under it has another type.
  const auto* settings =
      map.Contains(GameSystemArgs::ABTestSystemParam)
          ? dynamic_cast<const Game::ABTest::ABTestSystemSettings*>(map[GameSystemArgs::ABTestSystemParam])
          : nullptr;
  if (settings == nullptr) return;  // refused by ABTestSystem::Create with its own error
  if (settings->GetABTestConfig() == nullptr) {
    throw FrameworkError(FrameworkError::Kind::ArgumentNull,
                         "No A/B configuration: ABTestSystemSettings.abTestConfig is not set",
                         "ABTestSystemSettings.abTestConfig");
  }
  // Compared by address, because equal contents are not enough: the tail initialises only the
  // object behind abTestConfig, and a separate copy in the settings would never receive the
  // cohort.
  if (settings->GetABTestConfig() != config) {
    throw FrameworkError(
        FrameworkError::Kind::Argument,
        "ABTestSystemSettings.abTestConfig is not the A/B configuration of GameInitializer.abTestConfig; "
        "both must name the same one",
        "ABTestSystemSettings.abTestConfig");
  }
}

}  // namespace

void GameSystems::Initialize(const Commons::Init::SystemParameterMap& map) {
  // Runs before any system or subscription exists, so a refused configuration leaves nothing to
  // clean up.
  CheckAbTestConfiguration(abTestConfig, map);
  BaseGameSystems::Initialize(map);
  Commons::Utility::Scenes::OnMainSceneLoaded.Subscribe<&GameSystems::OnMainSceneLoaded>(this);
  // Set right after the first subscription, so the destructor removes it even if one of the
  // creations below throws.
  subscribed = true;
  // Engine analytics stay held back from here until the tail finds that consent was granted.
  engine::EngineAnalytics::HoldBack();
  SupportSystem = Commons::Support::SupportSystem::Create(map[GameSystemArgs::SupportSystemParam]);
  // Subscribed as soon as the system exists. Its Initialize is called only at the screens-ready
  // signal, so the completion cannot be missed.
  SupportSystem->OnInitializationCompleted.Subscribe<&GameSystems::OnSupportSystemInitComplete>(this);
  ABTestSystem = Game::ABTest::ABTestSystem::Create(map[GameSystemArgs::ABTestSystemParam]);
  InGameEntitiesSystem = Game::Gameplay::Systems::InGameEntitiesSystem::Create(map[GameSystemArgs::InGameEntitiesSystemParam]);
  CurrencyTrackerSystem = Game::Gameplay::Systems::CurrencyTrackerSystem::Create(map[GameSystemArgs::CurrencyTrackerSystemParam]);
  PowerUpSystem = Game::Gameplay::Systems::PowerUpSystem::Create(map[GameSystemArgs::PowerUpSystemParam]);
  ReusableParticleSystem = Game::Gameplay::Systems::ReusableParticleSystem::Create(map[GameSystemArgs::ReusableParticleSystemParam]);
  FxSystem = Game::Gameplay::Fx::FxSystem::Create(map[GameSystemArgs::FxSystemParam]);
  // The environment, zone and gravity systems are made when the map holds their settings (the
  // packaged Init scene always does; registries of tests that do not look at the world skip them).
  if (map.Contains(GameSystemArgs::EnvironmentalVisualChangerSystemParam)) {
    using Game::Gameplay::Systems::EnvironmentVisualChanger::EnvironmentVisualChangerSystem;
    // The qualification is needed: the using-declaration above brings in the class of the same
    // name, which hides the static slot inside this block.
    GameSystems::EnvironmentVisualChangerSystem =
        EnvironmentVisualChangerSystem::Create(map[GameSystemArgs::EnvironmentalVisualChangerSystemParam]);
  }
  if (map.Contains(GameSystemArgs::ZoneSystemParam)) {
    ZoneSystem = Game::Gameplay::Systems::Zoning::ZoneSystem::Create(map[GameSystemArgs::ZoneSystemParam]);
  }
  Game::Gameplay::Systems::AdsControllerSystem::Dependencies ads;
  // Looked up at each call because the tail creates AnalyticsSystem much later; until then this
  // returns null.
  ads.analytics = []() -> Commons::Analytics::IAnalyticsTracker* { return AnalyticsSystem.get(); };
  ads.interstitialAdMinDisplayLevel = [] {
    const Game::ABTest::ABTestConfig* config = ABTestSystem ? ABTestSystem->GetABTestConfig() : nullptr;
    // The minimum level is 0 when there is no A/B system or no configuration.
    return config != nullptr ? config->GetParameter<int>("interstitialAdMinDisplayLevel") : 0;
  };
  AdsControllerSystem = Game::Gameplay::Systems::AdsControllerSystem::Create(std::move(ads));
  // The adapter subscribes to the skin system when made, and initializes the store later.
  Seams& seams = GetSeams();
  if (map.Contains(GameSystemArgs::SkinSystemParam)) {
    SkinSystem = Commons::Skins::SkinSystem::Create(map[GameSystemArgs::SkinSystemParam]);
    // The default dereferences SkinSystem without a test, so it is installed only here, where the
    // slot has just been filled. A seam that was set earlier stays.
    if (!seams.skinSystemUpdateFrame) seams.skinSystemUpdateFrame = [](float deltaTime) { SkinSystem->UpdateFrame(deltaTime); };
  }
  // Store settings alone are not enough: without a skin system no adapter is made and its seams
  // keep whatever they held.
  if (SkinSystem && map.Contains(GameSystemArgs::StoreSystemParam)) {
    using Game::Gameplay::Systems::SkinStoreAdapterSystem;
    SkinStoreAdapter = SkinStoreAdapterSystem::Create(map[GameSystemArgs::StoreSystemParam]);
    // Only stored here; the call is made when the main scene has loaded.
    if (!seams.skinStoreAdapterInitialize) seams.skinStoreAdapterInitialize = [] { SkinStoreAdapter->Initialize(); };
    if (!seams.skinStoreAdapterInitializeAbTests) {
      seams.skinStoreAdapterInitializeAbTests = [] { SkinStoreAdapter->InitializeAbTests(); };
    }
    if (!seams.skinStoreAdapterInitialized) {
      seams.skinStoreAdapterInitialized = [] { return SkinStoreAdapter && SkinStoreAdapter->IsInitialized(); };
    }
    if (!seams.skinStoreAdapterUpdateFrame) {
      seams.skinStoreAdapterUpdateFrame = [](float deltaTime) { SkinStoreAdapter->UpdateFrame(deltaTime); };
    }
  }
  // Made without settings and whether or not there is an adapter, so the slot is filled even in a
  // registry without store content.
  StoreSystem = Commons::Store::StoreSystem::Create();
  if (!seams.storeSystemInitialized) {
    // IsInitialized is static and says nothing about the slot, so the slot is tested first; the
    // frame call dereferences it.
    seams.storeSystemInitialized = [] { return StoreSystem && Commons::Store::StoreSystem::IsInitialized; };
  }
  if (!seams.storeSystemUpdateFrame) seams.storeSystemUpdateFrame = [](float deltaTime) { StoreSystem->UpdateFrame(deltaTime); };
  LightControllerSystem = Game::Gameplay::Systems::LightControllerSystem::Create();
  if (map.Contains(GameSystemArgs::GravityChangerSystemParam)) {
    GravityChangerSystem =
        Game::Gameplay::Systems::GravityChangerSystem::Create(map[GameSystemArgs::GravityChangerSystemParam]);
  }
  // The daily login counts today and writes the save file here, at start-up.
  Game::Gameplay::Systems::DailyLoginReward::DailyLoginRewardSystem::Dependencies daily;
  daily.currency = []() -> Commons::Shop::CurrencySystem* { return CurrencySystem.get(); };
  daily.fx = []() -> Game::Gameplay::Fx::FxSystem* { return FxSystem.get(); };
  daily.powerUps = [] {
    const Seams& seams = GetSeams();
    // The seams are read at call time, so one filled after Initialize is still used. Without it
    // the list of power-ups is empty.
    return seams.powerUpsArray ? seams.powerUpsArray() : std::vector<Seams::DailyLogin::PowerUpState>{};
  };
  daily.hasDrawableLegendary = [](int productClass) {
    const Seams& seams = GetSeams();
    // With no seam the answer is false, and the unlock below gives null, so a missing store looks
    // like one with no legendary left to draw.
    return seams.storeHasDrawableLegendary && seams.storeHasDrawableLegendary(productClass);
  };
  daily.unlockRandomLegendary = [](int productClass) -> Commons::Store::Data::ProductData* {
    const Seams& seams = GetSeams();
    return seams.storeUnlockRandomLegendary ? seams.storeUnlockRandomLegendary(productClass) : nullptr;
  };
  if (map.Contains(GameSystemArgs::DailyLoginRewardSystemParam)) {
    DailyLoginRewardSystem = Game::Gameplay::Systems::DailyLoginReward::DailyLoginRewardSystem::Create(
        map[GameSystemArgs::DailyLoginRewardSystemParam], std::move(daily));
  }
  // The podium (2003) is made when the map holds its settings, and shown by the store screen.
  if (map.Contains(GameSystemArgs::StorePodiumParam)) {
    PodiumDisplaySystem = Game::Gameplay::Systems::PodiumSystem::PodiumDisplaySystem::Create(map[GameSystemArgs::StorePodiumParam]);
    if (!seams.podiumDisplaySystemInitialize) {
      // The podium gets a plain pointer to the store, which therefore has to be created before
      // this runs and must outlive the podium.
      seams.podiumDisplaySystemInitialize = [] { PodiumDisplaySystem->Initialize(StoreSystem.get()); };
    }
  }
}

void GameSystems::OnMainSceneLoaded() {
  StartStep("\"Main\" loaded", [] {
    // Starts the audio engine and the sound handlers; incomplete sound content stops start-up here.
    FxSystem->Initialize();
    Seams& seams = GetSeams();
    // The adapter goes before the podium because it initializes the store that the podium is then
    // given.
    CallIfSet(seams.skinStoreAdapterInitialize);
    CallIfSet(seams.podiumDisplaySystemInitialize);
  });
}

void GameSystems::OnUIInitialized() {
  // The support services start once, however often the screens report ready.
  if (supportStarted) return;
  // Set before the call, so a start that throws is not repeated by a later signal. The exception
  // is left to GameInitializer::OnUIInitialized, which reports it with the support settings' file.
  supportStarted = true;
  SupportSystem->Initialize();
}

void GameSystems::OnSupportSystemInitComplete() {
  if (tailRan) return;
  // Set before the tail runs, so a second completion, even one raised during the tail, cannot
  // assign the cohort or set up the first level again.
  tailRan = true;
  StartStep("the start-up tail", [this] { RunStartUpTail(); });
}

void GameSystems::RunStartUpTail() {
  // There are three outcomes: no result yet logs a warning and keeps analytics held back, a result
  // with consent resumes them, and a result without consent keeps them held back silently.
  const auto& sdkResult = Game::Support::TambrelAdapterSystem::TambrelInitResult;
  if (!sdkResult) {
    engine::Log::Warning("[GameSystems] the publisher SDK has not reported its start-up result; analytics stay held back");
  } else if (sdkResult->analyticsConsentGranted) {
    engine::EngineAnalytics::Resume();
  }
  // Created only now, after the support services have finished starting. It is handed a plain
  // pointer to SupportSystem, which is why the test reset destroys it before that system.
  AnalyticsSystem = std::make_unique<Game::Support::Analytics>(std::vector<std::string>{}, SupportSystem.get());

  const std::optional<std::string> cohort = engine::PublisherSdk::CohortName();
  // A null argument stands for "no cohort". Otherwise the pointer refers to the local value above,
  // which lives only until this method returns.
  if (abTestConfig != nullptr) abTestConfig->Initialize(cohort ? &*cohort : nullptr);

  const std::string version(engine::App::Version());
  // The stored text is the app version for which the assignment was last logged. An equal value
  // skips the event; a missing or different one logs it and stores the current version, so it is
  // sent once per version and again after an update.
  if (!(engine::KeyValueStore::HasKey(AB_COHORT_ASSIGNED_KEY) &&
        engine::KeyValueStore::GetString(AB_COHORT_ASSIGNED_KEY) == version)) {
    // A player without a cohort is reported as "Control", although the configuration above was
    // given null.
    const Commons::Analytics::AnalyticsParameters parameters{
        std::make_shared<const Commons::Analytics::AnalyticsParameter>("Cohort_Name", cohort ? *cohort : "Control")};
    AnalyticsSystem->LogEvent("AB_COHORT_ASSIGNED", 0, parameters);
    // Written after the event, so if logging throws, the next start tries again.
    engine::KeyValueStore::SetString(AB_COHORT_ASSIGNED_KEY, version);
  }

  Seams& seams = GetSeams();
  InGameEntitiesSystem->InitializeLevelEndDistanceTracker();
  // Has to follow the configuration's Initialize above, which puts the cohort's values in place.
  CallIfSet(seams.skinStoreAdapterInitializeAbTests);
  // The rider is made here, before the first level exists: PowerUpSystem sends its one-time
  // initial power-up values in its first level-created handler, and the rider must hear them.
  Commons::Player::PlayerEntity::Current();
  LevelSystem->SetupLevel(false);
  // Comes last, so frames begin only when every step above has succeeded.
  initComplete = true;
}

void GameSystems::Update(float deltaTime) {
  // Frames arrive as soon as the registry exists. Those before the end of the tail are dropped,
  // and their time is not added up for later.
  if (!initComplete) return;
  Seams& seams = GetSeams();
  InGameEntitiesSystem->Update(deltaTime);
  CallIfSet(seams.skinSystemUpdateFrame, deltaTime);
  // The store, and below it the adapter, get frames only once they report being initialised; an
  // empty query seam counts as not initialised. The skin system above has no such condition.
  if (seams.storeSystemInitialized && seams.storeSystemInitialized()) CallIfSet(seams.storeSystemUpdateFrame, deltaTime);
  if (seams.skinStoreAdapterInitialized && seams.skinStoreAdapterInitialized()) {
    CallIfSet(seams.skinStoreAdapterUpdateFrame, deltaTime);
  }
}

void GameSystems::ResetForTests() {
  PodiumDisplaySystem.reset();  // before the store it follows
  StoreSystem.reset();
  Commons::Store::StoreSystem::ResetForTests();
  // The adapter goes before the skin system it subscribed to.
  SkinStoreAdapter.reset();
  SkinSystem.reset();
  Commons::Skins::SkinSystem::ResetForTests();
  Commons::Skins::SkinChangerBase::ResetForTests();
  ProjectInitializer::Skins::StickSkinChanger::ResetForTests();
  DailyLoginRewardSystem.reset();
  // This event is static, so its handlers would outlast the system destroyed above and be carried
  // into the next test.
  Game::Gameplay::Systems::DailyLoginReward::DailyLoginRewardPersistence::OnSaveRequest.Clear();
  GravityChangerSystem.reset();
  LightControllerSystem.reset();
  AdsControllerSystem.reset();
  FxSystem.reset();
  ZoneSystem.reset();
  EnvironmentVisualChangerSystem.reset();
  ReusableParticleSystem.reset();
  PowerUpSystem.reset();
  CurrencyTrackerSystem.reset();
  InGameEntitiesSystem.reset();
  Game::Utility::LayerMaskUtility::ResetForTests();
  ABTestSystem.reset();
  AnalyticsSystem.reset();
  SupportSystem.reset();
  // The level and currency systems were created first and are destroyed after the systems built on
  // top of them.
  ResetBaseForTests();
  // Emptying the seams lets the next Initialize install its defaults again and removes
  // replacements left by a test.
  GetSeams() = Seams{};
  // Also clears registryCreated; without this no later initializer in the process could create a
  // registry.
  GameInitializer::ResetForTests();
  Commons::Levels::LevelEvents::ResetForTests();
  Commons::Shop::CurrencySystem::ResetForTests();
  Commons::Player::PlayerEntity::ResetForTests();
  Commons::Utility::Scenes::ResetForTests();
  Commons::Utility::Lifecycle::ResetForTests();
  Game::ABTest::ABTestConfig::ResetStaticsForTests();
  Commons::Data::Persistence::ResetForTests();
  Game::Support::TambrelAdapterSystem::ResetForTests();
}

}  // namespace vantry::ProjectInitializer::Init
