/*
 * Prices a product by the curve of its class, read at the number of unlocks recorded in the save
 * plus one. Setup has to run before ProcessNewUnlock, as it takes the save record and builds the
 * map of curves. ProcessPrice reads both, and ProcessNewUnlock raises the count, so the next price
 * of that class moves one step along its curve.
 */
#include "store/PriceDispenser/PalomirProductPriceDispenser.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "engine/reflect/TypeRegistry.h"
#include "framework/Data/Persistence.h"
#include "framework/Data/PersistenceData.h"

ENGINE_REGISTER_TYPE(vantry::ProjectInitializer::Store::PalomirProductPriceDispenser,
                     "vantry.ProjectInitializer.Store.PalomirProductPriceDispenser");

namespace vantry::ProjectInitializer::Store {

namespace {

// The curve's price for the unlock with ordinal t: held at the last key's whole part beyond it,
// rounded half to even, kept inside int.
int PriceAt(const engine::Curve& curve, int unlockedCount) {
  // Ordinals start at 1: with nothing unlocked t is 1, with three unlocked it is 4. If the last
  // key is at 3.5, that 4 lies beyond it and t becomes 3.
  float t = static_cast<float>(unlockedCount) + 1.0f;
  if (curve.LastKeyTime() < t) t = std::floor(curve.LastKeyTime());
  const float value = std::nearbyint(curve.Evaluate(t));
  // Written as a negated comparison so that NaN, which compares false with everything, ends here
  // too; casting it to int would be undefined.
  if (!(value > static_cast<float>(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
  // The largest int rounds up to 2147483648 as a float, so a value equal to it would already
  // overflow the cast.
  if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

}  // namespace

engine::Curve PalomirProductPriceDispenser::ProductClassPriceCurve::PriceCurve() const {
  std::vector<engine::Keyframe> keys;
  keys.reserve(priceCurve.size());
  for (const PriceCurveKey& key : priceCurve) keys.push_back({key.time, key.value, key.inTangent, key.outTangent});
  return engine::Curve(std::move(keys));
}

void PalomirProductPriceDispenser::Check(const std::string& file) const {
  engine::LoadContext ctx(file);
  std::set<int> classes;
  const auto& curves = settings.ProductClassPriceCurves();
  for (size_t i = 0; i < curves.size(); ++i) {
    const std::string where = "settings.productClassPriceCurves[" + std::to_string(i) + "]";
    if (!classes.insert(curves[i].ProductClass()).second) {
      ctx.Push(where + ".productClass");
      ctx.Fail("class " + std::to_string(curves[i].ProductClass()) + " has a curve already");
    }
    // An empty curve is refused before LastKeyTime and Evaluate are asked of it.
    if (curves[i].priceCurve.empty()) {
      ctx.Push(where + ".priceCurve");
      ctx.Fail("a price curve needs at least one key");
    }
    // Every price the curve can give: the ordinals 1 up to its last key's whole part (capped, so a
    // far last key cannot make the check run long; the keys themselves are checked too).
    const engine::Curve curve = curves[i].PriceCurve();
    // The loop over ordinals reads whole numbers only, so it could miss a negative key at time
    // 2.5.
    for (size_t k = 0; k < curves[i].priceCurve.size(); ++k) {
      if (curves[i].priceCurve[k].value < 0.0f) {
        ctx.Push(where + ".priceCurve[" + std::to_string(k) + "].value");
        ctx.Fail("a price is never negative");
      }
    }
    // A last key at 4.7 gives 4, so n runs from 0 to 3 and PriceAt reads ordinals 1 to 4. A last
    // key before 1 still gets one pass, because a first unlock can be priced from it.
    const int last = static_cast<int>(std::clamp(std::floor(curve.LastKeyTime()), 0.0f, 100000.0f));
    for (int n = 0; n < std::max(last, 1); ++n) {
      if (PriceAt(curve, n) < 0) {
        ctx.Push(where + ".priceCurve");
        ctx.Fail("the curve gives a negative price for unlock " + std::to_string(n + 1));
      }
    }
  }
}

void PalomirProductPriceDispenser::Setup(const Commons::Store::Data::ProductPrices& prices) {
  ProductPriceDispenser::Setup(prices);
  using Ids = Data::PersistenceData;
  auto fresh = std::make_shared<ProductClassUnlockPersistence>();
  // UnlockedCount and ProcessNewUnlock dereference the list without a test, so a record must not
  // be kept without one; a loaded record gets the same treatment below.
  fresh->productClassUnlockedProductCountList.emplace();
  auto& store = Commons::Data::Persistence::Instance();
  productClassUnlockPersistence = store.GetData(Ids::ProductClassUnlockPersistence, fresh);
  if (!productClassUnlockPersistence) {  // a null in the file: start counting afresh
    productClassUnlockPersistence = fresh;
    store.SetData(Ids::ProductClassUnlockPersistence, fresh);
  }
  if (!productClassUnlockPersistence->productClassUnlockedProductCountList) {
    productClassUnlockPersistence->productClassUnlockedProductCountList.emplace();
  }
  // Emptied first so that Setup can run again; otherwise the entries of the earlier run would
  // count as duplicates and throw.
  productClassPriceCurves.clear();
  for (const ProductClassPriceCurve& entry : settings.ProductClassPriceCurves()) {
    if (!productClassPriceCurves.emplace(entry.ProductClass(), entry.PriceCurve()).second) {
      throw PriceException("An item with the same key has already been added. Key: " + std::to_string(entry.ProductClass()));
    }
  }
}

int PalomirProductPriceDispenser::UnlockedCount(int productClass) const {
  if (!productClassUnlockPersistence) return 0;
  // Null entries are skipped and the first match wins, as in ProcessNewUnlock, so both work on the
  // same entry.
  for (const auto& entry : *productClassUnlockPersistence->productClassUnlockedProductCountList) {
    if (entry && entry->productClass == productClass) return entry->unlockedProductCount;
  }
  return 0;
}

void PalomirProductPriceDispenser::ProcessNewUnlock(int productClass) {
  auto& list = *productClassUnlockPersistence->productClassUnlockedProductCountList;
  for (const auto& entry : list) {
    if (entry && entry->productClass == productClass) {
      // At the largest value the count stays put, since one more would overflow; the class still
      // gets no second entry.
      if (entry->unlockedProductCount < std::numeric_limits<int32_t>::max()) ++entry->unlockedProductCount;
      return;
    }
  }
  list.Add(std::make_shared<ProductClassUnlockedProductCount>(ProductClassUnlockedProductCount{productClass, 1}));
}

// With a curve the table price is dropped altogether: value 500 with two unlocks gives the curve's
// price at ordinal 3. Asking for a price leaves the count alone.
int PalomirProductPriceDispenser::ProcessPrice(int value, int productClass) {
  auto it = productClassPriceCurves.find(productClass);
  if (it == productClassPriceCurves.end()) return value;
  return PriceAt(it->second, UnlockedCount(productClass));
}

}  // namespace vantry::ProjectInitializer::Store
