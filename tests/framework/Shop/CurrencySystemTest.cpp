/*
 * Checks the soft-currency bank: its balance kept in Persistence, its change events, and the coins
 * collected during a level that are paid in when the level's result arrives. The fixture
 * subscribes to the static change event before a test makes its bank, so changes holds each event
 * in order. A test that needs a given balance writes it to Persistence first, because Initialize
 * uses its starting amount only when nothing is stored.
 */
#include <gtest/gtest.h>

#include <limits>
#include <tuple>
#include <vector>

#include "fakes/GameFixture.h"
#include "framework/Data/CommonData.h"
#include "framework/Data/Persistence.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/Shop/CurrencySystem.h"

namespace {

using vantry::Commons::Data::CommonData;
using vantry::Commons::Data::Persistence;
using vantry::Commons::Levels::LevelEvents;
using vantry::Commons::Shop::CurrencySystem;
using Change = std::tuple<int, int, bool>;

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

class CurrencySystemTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    token = CurrencySystem::OnSoftCurrencyAmountChanged.Subscribe(
        [this](int total, int delta, bool bulk) { changes.emplace_back(total, delta, bulk); });
  }
  // The caller owns the bank, so in calls such as Bank(0)->AddSoftCurrency(30) it lives for that
  // statement only, and the balance remains in Persistence.
  std::unique_ptr<CurrencySystem> Bank(int starting, bool immediate = false) {
    auto bank = std::make_unique<CurrencySystem>();
    bank->Initialize(starting, immediate);
    return bank;
  }
  std::vector<Change> changes;
  vantry::Commons::Events::EventToken token;
};

TEST_F(CurrencySystemTest, FreshInstallStoresTheStartingAmountAndAddingRaisesTheChange) {
  auto bank = Bank(50);
  EXPECT_EQ(bank->SoftCurrencyAmount(), 50);
  // The fallback of -1 differs from the starting amount, so 50 can only come from a stored value.
  EXPECT_EQ(Persistence::Instance().GetData<int32_t>(CommonData::SoftCurrency, -1), 50);
  EXPECT_EQ(bank->AddSoftCurrency(25), 75);
  // Only the addition is listed: storing the starting amount raised no event.
  EXPECT_EQ(changes, (std::vector<Change>{{75, 25, false}}));
  EXPECT_EQ(bank->RemoveSoftCurrency(100), -25);  // the bank never refuses; callers check first
}

TEST_F(CurrencySystemTest, AffordabilityGivesWhatIsMissing) {
  const struct {
    int owned, required;
    bool canAfford;
    // For kMin owned and kMax required the true gap is 2^32 - 1, too large for an int, so the
    // missing amount stops at kMax.
    int missing;
  } cases[] = {{75, 100, false, 25}, {100, 100, true, 0}, {0, 0, true, 0}, {kMin, kMax, false, kMax}};
  for (const auto& c : cases) {
    Persistence::Instance().SetData<int32_t>(CommonData::SoftCurrency, c.owned);
    auto bank = Bank(0);
    EXPECT_EQ(bank->CanAffordSoftCurrencyAmount(c.required), std::make_pair(c.canAfford, c.missing))
        << c.owned << " owned, " << c.required << " required";
  }
}

TEST_F(CurrencySystemTest, SumsSaturateAtTheIntegerLimitsInsteadOfOverflowing) {
  const struct {
    int owned, amount, total;
  } cases[] = {{kMax - 5, 10, kMax}, {kMax, kMax, kMax}, {kMin + 5, -10, kMin}, {10, -5, 5}};
  for (const auto& c : cases) {
    Persistence::Instance().SetData<int32_t>(CommonData::SoftCurrency, c.owned);
    auto bank = Bank(0);
    EXPECT_EQ(bank->AddSoftCurrency(c.amount), c.total) << c.owned << " + " << c.amount;
  }
  Persistence::Instance().SetData<int32_t>(CommonData::SoftCurrency, 0);
  // Negating kMin does not fit in an int, so removal cannot simply add the negated amount; the
  // result must stop at kMax.
  EXPECT_EQ(Bank(0)->RemoveSoftCurrency(kMin), kMax);
}

TEST_F(CurrencySystemTest, EachLevelResultBanksTheLevelCounterWithOneChangeEvent) {
  auto bank = Bank(40);
  LevelEvents::TriggerLevelStarted(0);
  LevelEvents::TriggerLevelResulting(0, true);
  LevelEvents::TriggerLevelResulting(1, false);
  // A result raises its event even when nothing was collected, with a delta of 0, and does so for
  // both values of the flag.
  EXPECT_EQ(changes, (std::vector<Change>{{40, 0, false}, {40, 0, false}}));

  // Without immediate mode this fills only the level counter; the balance goes from 40 to 47 when
  // the result arrives.
  bank->CollectSoftCurrency(7);
  LevelEvents::TriggerLevelResulting(2, true);
  EXPECT_EQ(changes.back(), (Change{47, 7, false}));
  LevelEvents::TriggerLevelStarted(3);
  EXPECT_EQ(bank->SoftCurrencyAmountCollectedInLevel(), 0);
}

TEST_F(CurrencySystemTest, ImmediateModeBanksEachCollectionAtOnce) {
  auto bank = Bank(0, true);
  EXPECT_EQ(bank->CollectSoftCurrency(5), 5);
  EXPECT_EQ(bank->CollectSoftCurrency(3), 8);
  EXPECT_EQ(bank->SoftCurrencyAmount(), 8);
  changes.clear();
  LevelEvents::TriggerLevelResulting(0, true);
  // The coins were banked as they were collected, so the result must neither pay them again nor
  // raise an event.
  EXPECT_TRUE(changes.empty());
}

TEST_F(CurrencySystemTest, MultiplyingTheLevelCoinsRaisesTheMultiplierThenPaysTheBonusInBulk) {
  auto bank = Bank(0);
  // Both events write to one list, since two separate lists could not show which came first.
  std::vector<std::string> order;
  auto multiplierToken = CurrencySystem::OnCoinMultiplierSetForLevel.Subscribe(
      [&](int m) { order.push_back("multiplier " + std::to_string(m)); });
  auto changeToken = CurrencySystem::OnSoftCurrencyAmountChanged.Subscribe(
      [&](int total, int delta, bool bulk) { order.push_back("change " + std::to_string(total) + " " + std::to_string(delta) + (bulk ? " bulk" : "")); });
  bank->CollectSoftCurrency(10);
  bank->MultiplySoftCurrencyCollectedInLevel(3);
  // The bonus is what the multiplier adds, 10 * (3 - 1) = 20. The total is 20 and not 30 because
  // the 10 collected coins still wait for the level's result.
  EXPECT_EQ(order, (std::vector<std::string>{"multiplier 3", "change 20 20 bulk"}));
  // Both handlers refer to the local list, so they must leave the static events before it goes out
  // of scope.
  CurrencySystem::OnCoinMultiplierSetForLevel.Unsubscribe(multiplierToken);
  CurrencySystem::OnSoftCurrencyAmountChanged.Unsubscribe(changeToken);
}

TEST_F(CurrencySystemTest, ChangesReachTheSaveFileOnlyWithTheNextSave) {
  auto bank = Bank(0);
  bank->AddSoftCurrency(30);
  // Drops the data held in memory, so the next bank sees only what was saved. The unsaved 30 is
  // gone.
  Persistence::ResetForTests();
  EXPECT_EQ(Bank(0)->SoftCurrencyAmount(), 0);
  Bank(0)->AddSoftCurrency(30);
  Persistence::Instance().Save();
  Persistence::ResetForTests();
  EXPECT_EQ(Bank(0)->SoftCurrencyAmount(), 30);
}

}  // namespace
