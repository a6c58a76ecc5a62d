/*
 * Picks a price holder's entry for a variant, with a default variant to fall back on.
 */
#include "store/Data/ProductPrices.h"

namespace vantry::Commons::Store::Data {

std::optional<ProductPrices::PriceEntry> ProductPrices::PriceHolder::Cache(const std::string& currentVariantName,
                                                                         const std::string& defaultConfigName) {
  std::optional<PriceEntry> current;
  std::optional<PriceEntry> fallback;
  for (const PriceEntry& entry : prices) {
    if (entry.Variant() == currentVariantName) current = entry;
    if (entry.Variant() == defaultConfigName) fallback = entry;
  }
  // With Control at 100 and B at 150, asking for B gives 150 and asking for C gives 100.
  CurrentPrice = current ? current : fallback;
  return CurrentPrice;
}

}  // namespace vantry::Commons::Store::Data
