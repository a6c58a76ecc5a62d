/*
 * Builds the named stores that the tests save, load and compare. BuildScenario picks the store by
 * name: the small ones are set entry by entry, while "full" and "realistic" go through Full, which
 * gathers the records made by the helpers above it. The contents follow from the name and fixed
 * counts alone, so two calls give equal stores that share no records.
 */
#include "framework/Data/StoreScenarios.h"

#include <stdexcept>
#include <string>

namespace palomir::test {
namespace {

using namespace vantry::Commons::Data;
using namespace vantry::Commons::Data::SaveRecords;

// Each guard covers the highest index read after it, so small counts work too. With 8 products,
// Skin_0 is active beside a null slot, Skin_2 is unclaimed, Skin_1 is partly unlocked, and Skin_1
// to Skin_3 get levels 1 to 3.
std::shared_ptr<StorePersistence> Store(int products) {
  auto s = std::make_shared<StorePersistence>();
  s->unlockedProducts.emplace();
  s->unclamedProducts.emplace();
  for (int i = 0; i < products; ++i) s->unlockedProducts->Add("Skin_" + std::to_string(i));
  s->activeProducts = std::vector<Text>{products > 0 ? (*s->unlockedProducts)[0] : std::nullopt, std::nullopt};
  if (products > 2) s->unclamedProducts->Add((*s->unlockedProducts)[2]);
  s->currentPartialUnlockProduct = products > 1 ? (*s->unlockedProducts)[1] : Text("");
  auto& levels = s->rvStepUnlockProductLevels.emplace(products > 3 ? 3 : 0);
  for (size_t i = 0; i < levels.size(); ++i) levels[i] = {(*s->unlockedProducts)[static_cast<int32_t>(i) + 1], static_cast<int32_t>(i) + 1};
  return s;
}

std::shared_ptr<PowerUpPersistence> PowerUps(int count) {
  auto p = std::make_shared<PowerUpPersistence>();
  auto& array = p->powerUpPersistenceDataArray.emplace();
  for (int i = 0; i < count; ++i) {
    array.push_back(std::make_shared<PowerUpPersistenceData>(PowerUpPersistenceData{"7d1c0b2e-power-" + std::to_string(i), i * 2}));
  }
  return p;
}

std::shared_ptr<ProductClassUnlockPersistence> ClassUnlocks(int count) {
  auto c = std::make_shared<ProductClassUnlockPersistence>();
  auto& list = c->productClassUnlockedProductCountList.emplace();
  for (int i = 0; i < count; ++i) list.Add(std::make_shared<ProductClassUnlockedProductCount>(ProductClassUnlockedProductCount{i, 3 + i}));
  return c;
}

std::shared_ptr<DailyLoginRewardPersistence> DailyLogin(int days) {
  auto r = std::make_shared<DailyLoginRewardPersistence>();
  r->lastLoginDate = DateTime{639339264000000000, DateTime::Local};  // 2026-12-27, local midnight
  r->totalUniqueLoginDays = days + 4;
  auto& array = r->dailyRewardClaimStatesArray.emplace();
  for (int i = 0; i < days; ++i) {
    // The two remainders mix the flags: day 0 has both, day 1 none, day 2 only the first, day 3
    // only the second.
    array.push_back(std::make_shared<DailyLoginRewardClaimStates>(DailyLoginRewardClaimStates{i % 2 == 0, i % 3 == 0}));
  }
  return r;
}

PersistenceEntries Full(int products, int powerUps, int days) {
  PersistenceEntries d;
  d.Set(10000, 12);
  d.Set(10001, 4321);
  d.Set(10002, std::string("PlayerDefault"));
  d.Set(2, false);
  d.Set(100, PowerUps(powerUps));
  d.Set(101, 87.25f);
  d.Set(200, Store(products));
  d.Set(201, ClassUnlocks(2));
  d.Set(301, DailyLogin(days));
  return d;
}

}  // namespace

PersistenceEntries BuildScenario(std::string_view name) {
  PersistenceEntries d;
  if (name == "primitives") {
    d.Set(10000, 3);
    d.Set(10001, 250);
    d.Set(10002, std::string("PlayerDefault"));
    d.Set(2, true);
    d.Set(101, 12.5f);
    // Ids 10000 and 10001 are set a second time to cover replacing a value: 3 becomes 4 and 250
    // becomes -7.
    d.Set(10000, 4);
    d.Set(1, std::monostate{});
    d.Set(10001, -7);
  } else if (name == "manyids") {
    // Ids run from -20 to 97 in steps of 3, so negative keys are covered.
    for (int i = 0; i < 40; ++i) d.Set(i * 3 - 20, i);
  } else if (name == "full") {
    d = Full(8, 3, 7);
  } else if (name == "realistic") {
    d = Full(50, 10, 30);
  } else {
    throw std::invalid_argument("unknown scenario " + std::string(name));
  }
  return d;
}

}  // namespace palomir::test
