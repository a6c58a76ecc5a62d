// Prices per class: the table for the current variant, reworked by the game's curves over the
// unlock count kept in record 201.
#include <gtest/gtest.h>

#include "fakes/ContentErrors.h"

#include <string>
#include <vector>

#include "fakes/GameFixture.h"
#include "framework/Data/Persistence.h"
#include "store/PriceDispenser/PalomirProductPriceDispenser.h"

namespace {

using vantry::Commons::Data::Persistence;
using vantry::Commons::Store::Data::ProductPriceDispenser;
using vantry::Commons::Store::Data::ProductPrices;
using vantry::ProjectInitializer::Store::PalomirProductPriceDispenser;
using vantry::ProjectInitializer::Store::ProductClassUnlockPersistence;
using Key = PalomirProductPriceDispenser::PriceCurveKey;

class PriceDispenserTest : public testing_support::GameFixture {
 protected:
  // A table with a single "Control" price for class 0.
  static ProductPrices Table(int value) {
    ProductPrices prices;
    prices.prices = {{0, {{"Control", value}}, std::nullopt}};
    return prices;
  }
  // A dispenser with one curve for class 0, set up and initialized, with `unlocks` counted.
  int PriceAfter(std::vector<Key> curve, int unlocks) {
    PalomirProductPriceDispenser dispenser;
    dispenser.settings.productClassPriceCurves = {{0, std::move(curve)}};
    // The table price 7 is not among the expected results, so a curve that was ignored would show.
    // Setup comes before Initialize, and both before a price is read.
    dispenser.Setup(Table(7));
    dispenser.Initialize("Control");
    for (int i = 0; i < unlocks; ++i) dispenser.ProcessNewUnlock(0);
    const int price = dispenser[0];
    // The unlock counts sit in the shared persistence, not in the dispenser. Without the reset the
    // next case would start from this one's count.
    Persistence::ResetForTests();
    return price;
  }
};

// The curve is read at the unlock count plus one, the number of the unlock being paid for.
TEST_F(PriceDispenserTest, CurvePricesFollowTheUnlockCountAndStopAtTheLastKey) {
  // A straight line with slope 10 at both keys, so the price is ten times the position. Three
  // unlocks read it at 4 and give 40; fifteen would read it at 16, are held at the last key, 10,
  // and give 100.
  const std::vector<Key> line = {{0, 0, 10, 10}, {10, 100, 10, 10}};
  const struct {
    const char* label;
    std::vector<Key> curve;
    int unlocks;
    int price;
  } cases[] = {
      {"no unlock: the value at 1", line, 0, 10},
      {"the fourth unlock", line, 3, 40},
      {"past the last key at 10", line, 15, 100},
      {"a last key at 10.5 holds at 10", {{0, 0, 10, 10}, {10.5f, 105, 10, 10}}, 20, 100},
      {"250.5 rounds to even", {{1, 250.5f, 0, 0}}, 0, 250},
      {"251.5 rounds to even", {{1, 251.5f, 0, 0}}, 0, 252},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(PriceAfter(c.curve, c.unlocks), c.price);
  }
}

TEST_F(PriceDispenserTest, TablePricesPickTheVariantAndFailWithTheirMessages) {
  ProductPriceDispenser base;
  ProductPrices prices;
  // Class 0 has "Control" twice, class 1 has no "Control" at all, and class 2 is absent. These are
  // the three lookups checked below.
  prices.prices = {{0, {{"Control", 10}, {"B", 20}, {"Control", 30}}, std::nullopt}, {1, {{"B", 5}}, std::nullopt}};
  base.Setup(prices);
  try {
    (void)base[0];
    FAIL();
  } catch (const ProductPriceDispenser::PriceException& e) {
    EXPECT_STREQ(e.what(), "Current prices are not set. Did you call Initialize() before invoking this?");
  }
  base.Initialize("B");  // the store's prices are always "Control"'s
  EXPECT_EQ(base[0], 30);  // the last "Control" entry
  EXPECT_EQ(base[1], 0);   // a holder without a matching entry
  // A class without a holder throws, whereas class 1, whose holder merely lacks the variant, costs
  // 0.
  try {
    (void)base[2];
    FAIL();
  } catch (const ProductPriceDispenser::PriceException& e) {
    EXPECT_STREQ(e.what(), "Product of type 2 doesn't have a price entry.");
  }
  // The game's dispenser keeps the table price for a class without a curve.
  PalomirProductPriceDispenser game;
  game.Setup(prices);
  game.Initialize("Control");
  EXPECT_EQ(game[0], 30);
}

TEST_F(PriceDispenserTest, UnlockCountsLiveInRecord201InOrderOfFirstUnlock) {
  PalomirProductPriceDispenser dispenser;
  // Initialize is not called: counting unlocks works without prices being set.
  dispenser.Setup(Table(1));
  // Class 1 is unlocked first and again last. It keeps the first place in the list with a count of
  // 2, and class 0 follows with 1.
  dispenser.ProcessNewUnlock(1);
  dispenser.ProcessNewUnlock(0);
  dispenser.ProcessNewUnlock(1);
  // Saving and then dropping the memory makes the read below go through the file.
  Persistence::Instance().Save();
  Persistence::ResetForTests();
  auto record = Persistence::Instance().GetData<std::shared_ptr<ProductClassUnlockPersistence>>(201, nullptr);
  ASSERT_TRUE(record && record->productClassUnlockedProductCountList);
  const auto& list = *record->productClassUnlockedProductCountList;
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ((*list[0]), (vantry::ProjectInitializer::Store::ProductClassUnlockedProductCount{1, 2}));
  EXPECT_EQ((*list[1]), (vantry::ProjectInitializer::Store::ProductClassUnlockedProductCount{0, 1}));
}

TEST_F(PriceDispenserTest, CurvesThatCouldPriceBelowZeroAreContentErrors) {
  // The overshoot case has the value 0 at both keys but leaves the first with a slope of -400, so
  // the curve dips below zero between them. Checking the keys alone would miss it.
  const struct {
    const char* label;
    std::vector<PalomirProductPriceDispenser::ProductClassPriceCurve> curves;
    const char* field;
  } cases[] = {
      {"a negative key", {{0, {{1, 10, 0, 0}, {5, -1, 0, 0}}}}, "priceCurve[1].value"},
      {"an overshoot below zero between keys", {{0, {{1, 0, -400, -400}, {9, 0, 0, 0}}}}, "productClassPriceCurves[0].priceCurve"},
      {"no key", {{0, {}}}, "productClassPriceCurves[0].priceCurve"},
      {"a class twice", {{0, {{1, 1, 0, 0}}}, {0, {{1, 1, 0, 0}}}}, "productClassPriceCurves[1].productClass"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Check needs just the settings, so neither Setup nor Initialize runs here.
    PalomirProductPriceDispenser dispenser;
    dispenser.settings.productClassPriceCurves = c.curves;
    fakes::ExpectContentError([&](const std::string& f) { dispenser.Check(f); }, "assets/settings/Store/PalomirProductPriceDispenser.json", c.field);
  }
}

}  // namespace
