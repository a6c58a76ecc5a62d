// The store's price table: per product class, one price entry per A/B variant. Editor data inside
// the store settings, handed to the price dispenser at set-up.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace vantry::Commons::Store::Data {

class ProductPrices {
 public:
  struct PriceEntry {
    std::string variant;  // "Control" is the default variant
    int value = 0;        // coins
    const std::string& Variant() const { return variant; }
    int Value() const { return value; }
    template <class F>
    static void Describe(F& f) {
      f.Field("variant", &PriceEntry::variant);
      f.Field("value", &PriceEntry::value);
    }
  };

  struct PriceHolder {
    int productClass = 0;
    std::vector<PriceEntry> prices;
    // The entry chosen for the current variant (run-time only).
    std::optional<PriceEntry> CurrentPrice;

    int ProductClass() const { return productClass; }
    const std::vector<PriceEntry>& Prices() const { return prices; }
    // The last entry of the current variant, else the last of the default one, else none.
    std::optional<PriceEntry> Cache(const std::string& currentVariantName, const std::string& defaultConfigName);

    template <class F>
    static void Describe(F& f) {
      f.Field("productClass", &PriceHolder::productClass);
      f.Field("prices", &PriceHolder::prices);
    }
  };

  std::vector<PriceHolder> prices;  // at most one holder per class
  std::vector<PriceHolder>& Prices() { return prices; }
  const std::vector<PriceHolder>& Prices() const { return prices; }

  template <class F>
  static void Describe(F& f) {
    f.Field("prices", &ProductPrices::prices);
  }
};

}  // namespace vantry::Commons::Store::Data
