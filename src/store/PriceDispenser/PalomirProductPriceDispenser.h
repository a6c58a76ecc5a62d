// The game's price dispenser: the price of a class follows its price curve over the number of
// products of that class unlocked so far (save record 201); the table price stands only for a
// class without a curve.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Curve.h"
#include "framework/Data/Records/ProductClassUnlockPersistence.h"
#include "store/Data/ProductPriceDispenser.h"

namespace vantry::ProjectInitializer::Store {

class PalomirProductPriceDispenser : public Commons::Store::Data::ProductPriceDispenser {
 public:
  // One key of a price curve (time = unlock ordinal, value = coins), as the editor writes it.
  struct PriceCurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    template <class F>
    static void Describe(F& f) {
      f.Field("time", &PriceCurveKey::time);
      f.Field("value", &PriceCurveKey::value);
      f.Field("inTangent", &PriceCurveKey::inTangent);
      f.Field("outTangent", &PriceCurveKey::outTangent);
    }
  };
  struct ProductClassPriceCurve {
    int productClass = 0;
    std::vector<PriceCurveKey> priceCurve;  // at least one key
    int ProductClass() const { return productClass; }
    engine::Curve PriceCurve() const;
    template <class F>
    static void Describe(F& f) {
      f.Field("productClass", &ProductClassPriceCurve::productClass);
      f.Field("priceCurve", &ProductClassPriceCurve::priceCurve);
    }
  };
  struct Settings {
    std::vector<ProductClassPriceCurve> productClassPriceCurves;  // one per class
    const std::vector<ProductClassPriceCurve>& ProductClassPriceCurves() const { return productClassPriceCurves; }
    template <class F>
    static void Describe(F& f) {
      f.Field("productClassPriceCurves", &Settings::productClassPriceCurves);
    }
  };

  Settings settings;

  template <class F>
  static void Describe(F& f) {
    ProductPriceDispenser::Describe(f);
    f.Field("settings", &PalomirProductPriceDispenser::settings);
  }

  // Content checks: every curve has a key, no class has two curves, and no price it can give is
  // negative (a negative price would add coins). Throws a load error naming `file` and the field.
  void Check(const std::string& file) const;

  // Takes record 201 from the persistence store (a new one when it has none).
  void Setup(const Commons::Store::Data::ProductPrices& prices) override;
  void ProcessNewUnlock(int productClass) override;
  int ProcessPrice(int value, int productClass) override;

  int UnlockedCount(int productClass) const;

 private:
  std::shared_ptr<ProductClassUnlockPersistence> productClassUnlockPersistence;
  std::map<int, engine::Curve> productClassPriceCurves;
};

}  // namespace vantry::ProjectInitializer::Store
