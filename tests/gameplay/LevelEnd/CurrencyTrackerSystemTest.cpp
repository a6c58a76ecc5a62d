// The level coin tracker: what each gameplay event adds, the per-level reset and the payout with
// the zone's, the power-ups' and the rewarded video's multipliers, banked in the soft-currency bank.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fakes/GameFixture.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Gameplay/GameplayEvents/PowerUpEvents.h"
#include "framework/Init/BaseGameSystems.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/Shop/CurrencySystem.h"
#include "framework/Events/EventSubscription.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "gameplay/LevelEnd/LevelEndMultiplierZone.h"
#include "gameplay/Systems/CurrencyTrackerSystem.h"

namespace {

using vantry::Commons::Init::BaseGameSystems;
using vantry::Commons::Levels::LevelEvents;
using vantry::Commons::Shop::CurrencySystem;
using vantry::Game::Gameplay::GameplayEvents;
using vantry::Game::Gameplay::LevelEndMultiplierZone;
using vantry::Game::Gameplay::PowerUpEvents;
using vantry::Game::Gameplay::Player::JumpType;
using vantry::Game::Gameplay::Systems::CurrencyTrackerSystem;
using vantry::Game::Gameplay::Systems::CurrencyTrackerSystemSettings;
using vantry::Game::UI::UIEvents;

// Drives the tracker through the game's events alone and records what it reports: counts takes
// each level coin count, and totals each new bank amount.
class CurrencyTrackerSystemTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    auto bank = std::make_unique<CurrencySystem>();
    bank->Initialize(100, false);
    // The tracker pays into this global bank, which starts at 100 coins so that a payout shows as
    // the difference.
    BaseGameSystems::CurrencySystem = std::move(bank);
    tracker = CurrencyTrackerSystem::Create(&settings);
    reported = UIEvents::OnCurrencyAmountCollectedInLevelUpdated.SubscribeScoped([this](int n) { counts.push_back(n); });
    banked = UIEvents::OnCurrencyAmountUpdated.SubscribeScoped([this](int n) { totals.push_back(n); });
  }
  void TearDown() override {
    // Left to the member destructors, the tracker would go only after the base class had torn
    // down, so it is released here first.
    tracker.reset();
    GameFixture::TearDown();
  }
  // Lands in a zone with this multiplier.
  void Land(int multiplier) {
    // The zone is a component and needs an object in a scene. Each landing builds its own and
    // passes the zone with the event, from which the tracker takes the multiplier.
    engine::Scene& scene = engine::SceneManager::CreateEmpty("Zone" + std::to_string(multiplier));
    auto* zone = engine::GameObject::Create("Zone", &scene)->AddComponent<LevelEndMultiplierZone>();
    zone->SetMultiplierValue(multiplier);
    GameplayEvents::TriggerPlayerUsedLevelEndMultiplier(zone);
  }
  void Coins(int n) { GameplayEvents::TriggerPlayerCollectedCoinCollectible(n); }

  CurrencyTrackerSystemSettings settings;
  std::unique_ptr<CurrencyTrackerSystem> tracker;
  std::vector<int> counts;
  std::vector<int> totals;
  // Declared after the vectors, so both subscriptions are destroyed before the vectors their
  // handlers write to.
  vantry::Commons::Events::EventSubscription reported;
  vantry::Commons::Events::EventSubscription banked;
};

TEST_F(CurrencyTrackerSystemTest, SettingsOfAnotherTypeAreRefused) {
  // The pointer has the interface type and is null, so it yields no settings of the expected type
  // and Create throws.
  vantry::Commons::Data::ISystemParameters* none = nullptr;
  EXPECT_THROW(CurrencyTrackerSystem::Create(none), std::invalid_argument);
}

TEST_F(CurrencyTrackerSystemTest, JumpsFlipsAndCoinsAddUpAndEveryChangeIsReported) {
  // Creating the level resets the count and reports it, which is the 0 at the head of the list
  // expected below.
  LevelEvents::OnLevelCreated.Raise(0);
  for (int i = 0; i < 3; ++i) GameplayEvents::TriggerPlayerJumpedOffRail(JumpType::Good, nullptr);
  GameplayEvents::TriggerPlayerJumpedOffRail(JumpType::Perfect, nullptr);
  // A good jump pays 5 and a perfect one 10, so 3 * 5 + 10 = 25.
  EXPECT_EQ(tracker->CoinsCollectedInLevelNoMultipliers(), 25);
  GameplayEvents::TriggerPlayerJumpedOffRail(JumpType::Normal, nullptr);
  GameplayEvents::TriggerPlayerJumpFlipCountUpdated(1);
  // A flip update pays one coin whatever its count: the updates for 1 and 2 take the total from 25
  // to 26 and 27, not to 28. Four coins then make 31.
  GameplayEvents::TriggerPlayerJumpFlipCountUpdated(2);
  GameplayEvents::TriggerPlayerJumpFlipCountUpdated(0);
  Coins(4);
  EXPECT_EQ(tracker->CoinsCollectedInLevelNoMultipliers(), 31);
  // A normal jump and a flip count of 0 pay nothing and report nothing.
  EXPECT_EQ(counts, (std::vector<int>{0, 5, 10, 15, 25, 26, 27, 31}));
}

TEST_F(CurrencyTrackerSystemTest, EachLevelStartsAtZeroWithZoneOneAndKeepsThePowerUpMultiplier) {
  // Raised before the first level, so the multiplier has to survive two level creations to pass.
  PowerUpEvents::TriggerCurrencyMultiplierUpdated(1.5f, true);
  LevelEvents::OnLevelCreated.Raise(0);
  Coins(10);
  Land(4);
  // The second level drops the 10 coins and the zone multiplier of 4, while the power-up's 1.5
  // stays.
  LevelEvents::OnLevelCreated.Raise(1);
  EXPECT_EQ(tracker->CoinsCollectedInLevelNoMultipliers(), 0);
  EXPECT_EQ(tracker->MultiplierZoneCurrencyMultiplierAmount(), 1);
  EXPECT_FLOAT_EQ(tracker->PowerUpCurrencyMultiplierAmount(), 1.5f);
  EXPECT_EQ(counts.back(), 0);
}

TEST_F(CurrencyTrackerSystemTest, PayoutRoundsThePowerUpProductToEven) {
  // withZone is coins times zone, and payout is that times the power-up, rounded with halves going
  // to the even number. The pair 2.5 to 2 and 3.5 to 4 rules out both cutting off and rounding
  // halves up.
  const struct {
    int coins;
    int zone;
    float powerUp;
    int withZone;
    int payout;
  } cases[] = {
      {37, 3, 1.5f, 111, 166},  // 166.5 -> 166
      {5, 1, 0.5f, 5, 2},       // 2.5 -> 2
      {7, 1, 0.5f, 7, 4},       // 3.5 -> 4
      {10, 2, 1.25f, 20, 25},
      {12, 5, 1.0f, 60, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.coins << " coins x" << c.zone << " x" << c.powerUp);
    // Clears the coins and zone of the case before. The power-up multiplier is not reset by a new
    // level, so each case sets its own, even 1.0.
    LevelEvents::OnLevelCreated.Raise(0);
    PowerUpEvents::TriggerCurrencyMultiplierUpdated(c.powerUp, false);
    Coins(c.coins);
    Land(c.zone);
    EXPECT_EQ(tracker->CoinsCollectedInLevelWithOnlyMultiplierZoneMultiplier(), c.withZone);
    EXPECT_EQ(tracker->CoinsCollectedInLevelWithMultipliers(), c.payout);
  }
}

TEST_F(CurrencyTrackerSystemTest, WithoutACoinPowerUpThePayoutIsZoneTimesCount) {
  LevelEvents::OnLevelCreated.Raise(0);
  Coins(9);
  Land(3);
  // No power-up event was raised, so its multiplier counts as 1 and 9 * 3 = 27 is paid.
  EXPECT_EQ(tracker->CoinsCollectedInLevelWithMultipliers(), 27);
}

TEST_F(CurrencyTrackerSystemTest, CollectBanksTheVideoMultipliedPayoutAndReportsTheBank) {
  PowerUpEvents::TriggerCurrencyMultiplierUpdated(1.5f, true);
  LevelEvents::OnLevelCreated.Raise(0);
  Coins(37);
  Land(3);
  UIEvents::TriggerCollectCoinButtonPressed(2);
  // 37 * 3 * 1.5 = 166.5 is rounded to 166 before the video's factor of 2, giving 332. Rounding
  // only at the end would give 333.
  EXPECT_EQ(BaseGameSystems::CurrencySystem->SoftCurrencyAmount(), 100 + 332);
  // The bank event carries the new total, not the amount added, and comes once per collect.
  EXPECT_EQ(totals, (std::vector<int>{432}));
}

TEST_F(CurrencyTrackerSystemTest, AFailedLevelKeepsZoneOneAndBanksNothingWithoutTheCollectEvent) {
  LevelEvents::OnLevelCreated.Raise(0);
  Coins(6);
  // No landing took place, so the zone multiplier is still the 1 set at level creation.
  EXPECT_EQ(tracker->MultiplierZoneCurrencyMultiplierAmount(), 1);
  // Starting the level again drops the 6 coins; only the collect event moves coins into the bank.
  LevelEvents::OnLevelCreated.Raise(0);
  EXPECT_EQ(BaseGameSystems::CurrencySystem->SoftCurrencyAmount(), 100);
  EXPECT_TRUE(totals.empty());
}

}  // namespace
