/*
 * Builds a map from product class to price entry and answers price lookups from it. Initialize
 * starts an empty map and Build fills it from the default prices, so a lookup before that throws.
 * The price found still passes through ProcessPrice, where a subclass can change it.
 */
#include "store/Data/ProductPriceDispenser.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(vantry::Commons::Store::Data::ProductPriceDispenser, "vantry.Commons.Store.Data.ProductPriceDispenser");

namespace vantry::Commons::Store::Data {

void ProductPriceDispenser::Initialize(const std::string& /*abVariantName*/) {
  currentPrices.emplace();
  currentVariantName = "Control";
  Build();
}

void ProductPriceDispenser::Build() {
  if (injectedPrices.Prices().empty()) injectedPrices = defaultPrices;
  if (!currentPrices) currentPrices.emplace();
  for (ProductPrices::PriceHolder& holder : defaultPrices.Prices()) {
    // emplace refuses a class already in the map, so a second holder for a class throws, and so
    // does another Build without a fresh map.
    if (!currentPrices->emplace(holder.ProductClass(), holder.Cache(currentVariantName, "Control")).second) {
      throw PriceException("An item with the same key has already been added. Key: " +
                           std::to_string(holder.ProductClass()));
    }
  }
}

int ProductPriceDispenser::operator[](int productClass) {
  if (!currentPrices) throw PriceException("Current prices are not set. Did you call Initialize() before invoking this?");
  auto it = currentPrices->find(productClass);
  if (it == currentPrices->end()) {
    throw PriceException("Product of type " + std::to_string(productClass) + " doesn't have a price entry.");
  }
  // A holder with no matching entry counts as price 0, unlike a missing class, which throws.
  const int value = it->second ? it->second->Value() : 0;
  return ProcessPrice(value, productClass);
}

}  // namespace vantry::Commons::Store::Data
