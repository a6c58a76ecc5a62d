// Power-ups: cost and value from their curves, the free-video rule, and the system's loading,
// saving, broadcasting and selling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/PublisherSdk.h"
#include "fakes/GameFixture.h"
#include "framework/Gameplay/Systems/AdsControllerSystem.h"
#include "framework/ABTest/ABTestSystem.h"
#include "framework/ABTest/PalomirTestParameters.h"
#include "framework/Data/Persistence.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Gameplay/GameplayEvents/PowerUpEvents.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/Shop/CurrencySystemParameters.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "framework/Utility/FrameworkError.h"
#include "gameplay/Systems/PowerUpSystem.h"

namespace {

using vantry::Commons::Data::Persistence;
using vantry::Commons::Utility::FrameworkError;
using vantry::Game::Gameplay::PowerUpEvents;
using vantry::Game::Gameplay::Systems::PowerUp;
using vantry::Game::Gameplay::Systems::PowerUpSystem;
using vantry::Game::Gameplay::Systems::PowerUpSystemSettings;
using vantry::Game::Gameplay::Systems::PowerUpType;
using vantry::Game::Persistence::PowerUpPersistence;
using vantry::Game::Persistence::PowerUpPersistenceData;
using vantry::ProjectInitializer::Init::GameSystems;
using Levels = vantry::Commons::Levels::LevelEvents;
// Persistence key of the power-up record. Store writes under it and Saved reads it back, so it has
// to match the key the system itself uses, or stored levels would never reach the power-ups.
constexpr int32_t kRecord = 100;

// Runs a real PowerUpSystem over curves and settings built in code, with the save file as the way
// in and out. A test usually calls Store, then Use, then triggers the first level, because levels
// are loaded and broadcast only at that point. The system is declared after settings, so it is
// destroyed before the settings whose address it was given.
class PowerUpTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    parameters = std::make_shared<vantry::Game::ABTest::PalomirTestParameters>();
    config = std::make_shared<vantry::Game::ABTest::ABTestConfig>();
    config->defaultParameters.asset = parameters;
    abSettings = std::make_shared<vantry::Game::ABTest::ABTestSystemSettings>();
    abSettings->abTestConfig.asset = config;
    GameSystems::ABTestSystem = vantry::Game::ABTest::ABTestSystem::Create(abSettings.get());
    // A test that changes parameters later calls Initialize again before it relies on the new
    // values.
    config->Initialize(nullptr);
    // The coin balances the tests expect all start from this 1000.
    bankSettings.startingSoftCurrencyAmount = 1000;
    GameSystems::CurrencySystem = vantry::Commons::Shop::CurrencySystem::Create(&bankSettings);
  }

  // Cost 100 per level from level 1 to 10; value 0.5 per level up to level 10.
  std::shared_ptr<PowerUp> Make(const std::string& guid, PowerUpType type, int maxLevel = 100) {
    auto p = std::make_shared<PowerUp>();
    p->guid = guid;
    p->name = guid;
    p->type = type;
    p->maxLevel = maxLevel;
    p->valueDecimalDigits = 2;
    // The cost is read at the level being bought: going from 0 to 1 costs 100, and from 1 to 2
    // costs 200.
    p->costFunction = engine::Curve::Linear(1, 100, 10, 1000);
    p->valueFunction = engine::Curve::Linear(0, 0, 10, 5);
    return p;
  }
  // Appends to settings.powerUps without clearing it, so a test that calls this twice must empty
  // the list itself. A power-up passed twice stays in the list twice.
  void Use(std::vector<std::shared_ptr<PowerUp>> list) {
    for (auto& p : list) {
      engine::AssetRef<PowerUp> ref;
      ref.asset = p;
      settings.powerUps.push_back(ref);
    }
    system = PowerUpSystem::Create(&settings);
  }
  void Store(std::vector<std::pair<std::string, int>> levels) {
    auto record = std::make_shared<PowerUpPersistence>();
    // The array is optional, so it has to be given a value before entries can be pushed into it.
    record->powerUpPersistenceDataArray.emplace();
    for (auto& [guid, level] : levels) {
      auto entry = std::make_shared<PowerUpPersistenceData>();
      entry->guid = guid;
      entry->level = level;
      record->powerUpPersistenceDataArray->push_back(entry);
    }
    Persistence::Instance().SetData(kRecord, record);
    Persistence::Instance().Save();
    // Drops the in-memory state after saving, so that the system under test reads these levels
    // from the file.
    Persistence::ResetForTests();
  }
  // The record as the save file holds it: (guid, level) in order.
  std::vector<std::pair<std::string, int>> Saved() {
    // Reloads from disk on purpose: a level that was changed in memory but not saved shows up here
    // with its old value.
    Persistence::ResetForTests();
    auto record = Persistence::Instance().GetData<std::shared_ptr<PowerUpPersistence>>(kRecord, nullptr);
    std::vector<std::pair<std::string, int>> out;
    if (record && record->powerUpPersistenceDataArray) {
      for (auto& e : *record->powerUpPersistenceDataArray) out.emplace_back(e->guid.value_or("<null>"), e->level);
    }
    return out;
  }
  // Records each broadcast as name, value and an init mark. std::to_string prints six decimals, so
  // 2.5 is heard as "stick 2.500000 init". Call it before the first level to catch the initial
  // values, or after it to hear upgrades alone.
  void ListenToBroadcasts() {
    tokens.push_back(PowerUpEvents::OnBonusStickLengthUpdated.Subscribe(
        [this](float v, bool init) { heard.push_back("stick " + std::to_string(v) + (init ? " init" : "")); }));
    tokens.push_back(PowerUpEvents::OnFinalJumpBoostUpdated.Subscribe(
        [this](float v, bool init) { heard.push_back("boost " + std::to_string(v) + (init ? " init" : "")); }));
    tokens.push_back(PowerUpEvents::OnCurrencyMultiplierUpdated.Subscribe(
        [this](float v, bool init) { heard.push_back("coins " + std::to_string(v) + (init ? " init" : "")); }));
  }

  std::shared_ptr<vantry::Game::ABTest::PalomirTestParameters> parameters;
  std::shared_ptr<vantry::Game::ABTest::ABTestConfig> config;
  std::shared_ptr<vantry::Game::ABTest::ABTestSystemSettings> abSettings;
  vantry::Commons::Shop::CurrencySystemParameters bankSettings;
  PowerUpSystemSettings settings;
  std::unique_ptr<PowerUpSystem> system;
  std::vector<std::string> heard;
  std::vector<vantry::Commons::Events::EventToken> tokens;
};

TEST_F(PowerUpTest, CostAndValueComeFromTheCurvesHeldAtTheirLastKey) {
  PowerUp p;
  std::vector<engine::Keyframe> keys;
  for (int level = 1; level <= 50; ++level) keys.push_back({float(level), level * 10.7f, 10.7f, 10.7f});
  p.costFunction = engine::Curve(keys);
  // Level 80 lies past the last key at 50, so the cost stays at that key's 535. Level 2 gives
  // 21.4, which becomes 21.
  EXPECT_EQ(p.CalculateCostAtLevel(80), static_cast<int>(std::floor(50 * 10.7f)));
  EXPECT_EQ(p.CalculateCostAtLevel(2), 21);

  const struct {
    float value;
    int digits;
    float expected;
  } rounding[] = {{1.25f, 1, 1.2f}, {1.35f, 1, 1.4f}, {2.5f, 0, 2.0f}, {3.5f, 0, 4.0f}, {0.126f, 2, 0.13f}};
  for (const auto& r : rounding) {
    SCOPED_TRACE(r.value);
    // A curve with a single key has the same value at any level, so only the rounding decides the
    // result.
    p.valueFunction = engine::Curve({{0, r.value, 0, 0}});
    p.valueDecimalDigits = r.digits;
    EXPECT_FLOAT_EQ(p.CalculateValueAtLevel(3), r.expected);
  }

  PowerUp empty;
  // The unary plus turns both lambdas into plain function pointers; without it their types would
  // differ and the list could not be deduced.
  for (auto call : {+[](const PowerUp& e) { e.CalculateCostAtLevel(1); }, +[](const PowerUp& e) { e.CalculateValueAtLevel(1); }}) {
    EXPECT_THROW(call(empty), FrameworkError);
  }
  // The loop above already requires the throw, so this block only checks the message.
  try {
    empty.CalculateCostAtLevel(1);
  } catch (const FrameworkError& e) {
    EXPECT_STREQ(e.what(), "Powerup cost function is undefined!");
  }
  try {
    empty.CalculateValueAtLevel(1);
  } catch (const FrameworkError& e) {
    EXPECT_STREQ(e.what(), "Powerup value function is undefined!");
  }
}

TEST_F(PowerUpTest, FreeVideoComesAfterLevelsOneShortOfTheIntervalWhenTheSwitchIsOn) {
  auto p = Make("g", PowerUpType::StickLengthIncrease);
  parameters->powerUpRvEnabled = true;
  config->Initialize(nullptr);
  for (int level = 0; level <= 12; ++level) {
    SCOPED_TRACE(level);
    p->SetCurrentLevel(level);
    // These levels are one short of 4, 8 and 12. The interval is left at its default here, so a
    // new default would move them.
    EXPECT_EQ(p->FreeRvEnabled(), level == 3 || level == 7 || level == 11);
  }
  p->freeRvLevelInterval = 0;
  // Level 3 qualified in the loop above, so only the interval can turn the answer to false.
  p->SetCurrentLevel(3);
  EXPECT_FALSE(p->FreeRvEnabled()) << "an interval below 1 never qualifies";
}

TEST_F(PowerUpTest, NothingIsBroadcastBeforeTheFirstLevelWhichLoadsSavesAndBroadcastsAll) {
  auto stick = Make("stick", PowerUpType::StickLengthIncrease, 5);
  auto boost = Make("boost", PowerUpType::FinalJumpBoost);
  auto coins = Make("coins", PowerUpType::CurrencyMultiplier);
  // One entry for each loading case: an unknown guid, a level above the maximum of 5, an ordinary
  // level and a negative one, in a different order from the set.
  Store({{"gone", 4}, {"stick", 9}, {"coins", 2}, {"boost", -3}});
  ListenToBroadcasts();
  // The stick is listed twice, yet it must be broadcast once and saved once.
  Use({stick, boost, coins, stick});
  EXPECT_TRUE(heard.empty());
  Levels::TriggerLevelCreated(0);
  // Values are 0.5 per level: stick is held at level 5 and gives 2.5, boost restarts at 0, and
  // coins at level 2 gives 1.
  EXPECT_EQ(heard, (std::vector<std::string>{"stick 2.500000 init", "boost 0.000000 init", "coins 1.000000 init"}));
  EXPECT_EQ(stick->CurrentLevel(), 5) << "clamped to maxLevel";
  EXPECT_EQ(boost->CurrentLevel(), 0) << "a negative stored level starts over";
  // The clamp applies to the running level only: the file keeps 9 for the stick, while the
  // negative level is rewritten as 0.
  EXPECT_EQ(Saved(), (std::vector<std::pair<std::string, int>>{{"stick", 9}, {"boost", 0}, {"coins", 2}}))
      << "entries in set order; the unknown guid dropped; the file saved";
  EXPECT_EQ(system->PowerUpsArray().size(), 4u) << "the settings' list keeps its duplicate";
  heard.clear();
  Levels::TriggerLevelCreated(1);
  EXPECT_TRUE(heard.empty()) << "only the first level broadcasts";
}

TEST_F(PowerUpTest, CoinUpgradePaysLevelsUpSavesAndAFailedOneChangesNothing) {
  auto stick = Make("stick", PowerUpType::StickLengthIncrease);
  Use({stick});
  Levels::TriggerLevelCreated(0);
  // Subscribed after the first level, so heard holds only what the purchase sends, without the
  // init mark.
  ListenToBroadcasts();
  int leveledUp = 0;
  tokens.push_back(vantry::Game::UI::UIEvents::OnPowerUpLeveledUp.Subscribe([&](PowerUp*) { ++leveledUp; }));
  vantry::Game::UI::UIEvents::TriggerPowerUpUpgradePurchaseAttempted(stick.get());
  EXPECT_EQ(stick->CurrentLevel(), 1);
  EXPECT_EQ(GameSystems::CurrencySystem->SoftCurrencyAmount(), 900);
  EXPECT_EQ(heard, (std::vector<std::string>{"stick 0.500000"}));
  EXPECT_EQ(leveledUp, 1);
  EXPECT_EQ(Saved(), (std::vector<std::pair<std::string, int>>{{"stick", 1}}));

  GameSystems::CurrencySystem->RemoveSoftCurrency(850);  // 50 left, the next level costs 200
  vantry::Game::UI::UIEvents::TriggerPowerUpUpgradePurchaseAttempted(stick.get());
  EXPECT_EQ(stick->CurrentLevel(), 1);
  EXPECT_EQ(GameSystems::CurrencySystem->SoftCurrencyAmount(), 50);
  EXPECT_EQ(leveledUp, 1);

  PowerUp stranger;
  try {
    system->OnPowerUpUpgradePurchaseAttempted(&stranger);
    ADD_FAILURE() << "a power-up outside the set was sold";
  } catch (const FrameworkError& e) {
    // The pointer is not null; this kind also reports a power-up that is not in the set.
    EXPECT_EQ(e.GetKind(), FrameworkError::Kind::ArgumentNull);
    EXPECT_STREQ(e.what(), "Power Up not found!");
  }
}

TEST_F(PowerUpTest, VideoRouteWithoutAVideoGrantsNothing) {
  parameters->powerUpRvEnabled = true;
  config->Initialize(nullptr);
  auto stick = Make("stick", PowerUpType::StickLengthIncrease);
  Store({{"stick", 3}});
  Use({stick});
  Levels::TriggerLevelCreated(0);
  ASSERT_TRUE(stick->FreeRvEnabled());
  ASSERT_TRUE(system->CheckIfRvPresentInAnyPowerUp());
  // The 1000 coins would cover the 400 for level 4, so an unchanged level and balance show that
  // the video route does not fall back to paying.
  system->OnPowerUpUpgradePurchaseAttempted(stick.get());
  EXPECT_EQ(stick->CurrentLevel(), 3);
  EXPECT_EQ(GameSystems::CurrencySystem->SoftCurrencyAmount(), 1000) << "no coins are taken on the video route";
}

TEST_F(PowerUpTest, VideoRouteLevelsUpOnlyForAVideoWatchedToTheEnd) {
  const struct {
    engine::SdkAdsMode ads;
    // Both cases start at level 3: a filled ad raises it to 4, a failed one leaves it at 3.
    int level;
  } cases[] = {{engine::SdkAdsMode::Fill, 4}, {engine::SdkAdsMode::Fail, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // Use appends, so the previous case's stick would otherwise remain in the set.
    settings.powerUps.clear();
    Persistence::ResetForTests();
    std::filesystem::remove(Persistence::FilePath());
    engine::StandInConfig sdk;
    // With no ad or reload time, the few steps below are enough for the ad to finish.
    sdk.adSeconds = 0;
    sdk.rewardedReloadSeconds = 0;
    sdk.ads = c.ads;
    engine::PublisherSdk::Configure(sdk);
    GameSystems::AdsControllerSystem = vantry::Game::Gameplay::Systems::AdsControllerSystem::Create();
    engine::PublisherSdk::RunStartInit();
    Step(2);
    ASSERT_TRUE(GameSystems::AdsControllerSystem->IsInitialized());
    parameters->powerUpRvEnabled = true;
    config->Initialize(nullptr);
    auto stick = Make("stick", PowerUpType::StickLengthIncrease);
    Store({{"stick", 3}});
    Use({stick});
    Levels::TriggerLevelCreated(0);
    system->OnPowerUpUpgradePurchaseAttempted(stick.get());
    Step(3);
    EXPECT_EQ(stick->CurrentLevel(), c.level);
    EXPECT_EQ(Saved(), (std::vector<std::pair<std::string, int>>{{"stick", c.level}}));
    EXPECT_EQ(GameSystems::CurrencySystem->SoftCurrencyAmount(), 1000);
    // Use creates the new system before it releases the old one, so without this reset two systems
    // would briefly exist side by side.
    system.reset();
    GameSystems::AdsControllerSystem.reset();
  }
}

TEST_F(PowerUpTest, DailyLoginGrantStopsAtMaxLevel) {
  auto coins = Make("coins", PowerUpType::CurrencyMultiplier, 10);
  Store({{"coins", 9}});
  Use({coins});
  Levels::TriggerLevelCreated(0);
  // 9 plus 3 would be 12; the grant stops at the maximum of 10.
  PowerUpEvents::TriggerPowerUpLevelUpFromDailyLoginReward(coins.get(), 3);
  EXPECT_EQ(coins->CurrentLevel(), 10);
  EXPECT_EQ(Saved(), (std::vector<std::pair<std::string, int>>{{"coins", 10}}));
}

TEST_F(PowerUpTest, CoinChangesRefreshAffordabilityOnlyUntilTheLaunch) {
  auto stick = Make("stick", PowerUpType::StickLengthIncrease);
  Use({stick});
  Levels::TriggerLevelCreated(0);
  std::vector<bool> refreshed;
  tokens.push_back(stick->OnRefreshedAffordability.Subscribe([&](bool can) { refreshed.push_back(can); }));
  // Leaves 50 coins, short of the 100 for level 1.
  GameSystems::CurrencySystem->RemoveSoftCurrency(950);
  EXPECT_EQ(refreshed, (std::vector<bool>{false}));
  vantry::Game::Gameplay::GameplayEvents::TriggerLevelInitiated();
  // The balance is now 550, enough for level 1, but the change goes unreported until the next
  // level is created.
  GameSystems::CurrencySystem->AddSoftCurrency(500);
  EXPECT_EQ(refreshed.size(), 1u) << "no refresh while the level runs";
  Levels::TriggerLevelCreated(1);
  EXPECT_EQ(refreshed, (std::vector<bool>{false, true})) << "the next level refreshes again";
}

}  // namespace
