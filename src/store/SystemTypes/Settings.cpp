/*
 * Reads the store settings asset and validates it before a caller gets it, so bad content stops
 * the load instead of surfacing during play. Check tests the direct fields first, then lets the
 * catalogue and the dispenser check themselves, and last compares the catalogue with the price
 * table.
 */
#include "store/SystemTypes/Settings.h"

#include <algorithm>

#include "store/PriceDispenser/PalomirProductPriceDispenser.h"

namespace vantry::Commons::Store::SystemTypes {

void Settings::Check(const std::string& file) const {
  engine::LoadContext ctx(file);
  if (!dataHolder) {
    ctx.Push("settings.dataHolder");
    ctx.Fail("the store needs its catalogue");
  }
  if (!productPriceDispenser) {
    ctx.Push("settings.productPriceDispenser");
    ctx.Fail("the store needs a price dispenser");
  }
  if (partialUnlockLevelCount < 1) {
    ctx.Push("settings.partialUnlockLevelCount");
    ctx.Fail("at least 1 level per partial unlock");
  }
  // Fail throws, so both references are known to be set from here on.
  dataHolder->Check(engine::Assets::DisplayName(dataHolder.path));
  // Only this dispenser type has content to check here; for another type the cast gives null and
  // the step is skipped.
  if (const auto* palomir =
          dynamic_cast<const ProjectInitializer::Store::PalomirProductPriceDispenser*>(productPriceDispenser.Get())) {
    palomir->Check(engine::Assets::DisplayName(productPriceDispenser.path));
  }
  // Every class of the catalogue is priced: a missing holder fails at the first price read.
  for (const Data::ProductData& product : dataHolder->Record()) {
    const auto& holders = productTypePrices.Prices();
    // Products of classes 0 and 2 with holders for 0 and 1 fail on class 2, while a holder no
    // product uses is accepted.
    if (std::none_of(holders.begin(), holders.end(),
                     [&](const Data::ProductPrices::PriceHolder& h) { return h.ProductClass() == product.ProductClass(); })) {
      ctx.Push("settings.productTypePrices");
      ctx.Fail("no price holder for product class " + std::to_string(product.ProductClass()));
    }
  }
}

std::shared_ptr<StoreSystemParameterHolder> StoreSystemParameterHolder::Load(const std::string& relative) {
  auto holder = engine::Assets::LoadSettings<StoreSystemParameterHolder>(relative);
  holder->settings.Check(engine::Assets::DisplayName(relative));
  return holder;
}

}  // namespace vantry::Commons::Store::SystemTypes
