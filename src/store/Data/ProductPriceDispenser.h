// The store's price dispenser (settings asset, base of the game's): the price of a product class
// for the current A/B variant, which a subclass may rework through ProcessPrice and keep counts
// for through ProcessNewUnlock. StoreSystem sets it up, initializes it and reads it.
#pragma once
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/reflect/Reflected.h"
#include "store/Data/ProductPrices.h"

namespace vantry::Commons::Store::Data {

class ProductPriceDispenser : public engine::Reflected {
 public:
  class PriceException : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  ProductPrices defaultPrices;
  ProductPrices injectedPrices;  // never read for pricing
  std::string currentVariantName;

  template <class F>
  static void Describe(F& /*f*/) {}

  virtual void Setup(const ProductPrices& prices) { defaultPrices = prices; }
  // Prices for the "Control" variant: the argument does not pick the variant.
  virtual void Initialize(const std::string& abVariantName);
  virtual void ProcessNewUnlock(int /*activeStoreClass*/) {}
  virtual int ProcessPrice(int value, int /*productClass*/) { return value; }

  void InjectNewPrices(const ProductPrices& prices) { injectedPrices = prices; }
  // Throws PriceException before Initialize and for a class without a price holder.
  int operator[](int productClass);
  void Build();

 protected:
  std::optional<std::map<int, std::optional<ProductPrices::PriceEntry>>> currentPrices;
};

}  // namespace vantry::Commons::Store::Data
