// The store's settings (registry id 2002): the catalogue, the price table and dispenser, the
// level-progress free unlock and the class the store shows when it opens by itself.
#pragma once
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "framework/Data/ISystemParameters.h"
#include "store/Data/ProductDataHolder.h"
#include "store/Data/ProductPriceDispenser.h"
#include "store/Data/ProductPrices.h"

namespace vantry::Commons::Store::SystemTypes {

class Settings : public Commons::Data::ISystemParameters {
 public:
  engine::AssetRef<Data::ProductDataHolder> dataHolder;
  Data::ProductPrices productTypePrices;
  // Overwritten at start-up by the A/B parameter "skinPartialUnlockEnabled".
  bool isUsingPartialUnlock = false;
  int partialUnlockProductClass = 0;
  int partialUnlockLevelCount = 0;  // N levels per partial unlock; at least 1
  int storeAutoOpenTargetProductClass = 0;
  engine::AssetRef<Data::ProductPriceDispenser> productPriceDispenser;
  int partialUnlockProductSubclass = 0;
  int storeAutoOpenTargetProductSubClass = 0;

  template <class F>
  static void Describe(F& f) {
    f.Field("dataHolder", &Settings::dataHolder);
    f.Field("productTypePrices", &Settings::productTypePrices);
    f.Field("isUsingPartialUnlock", &Settings::isUsingPartialUnlock);
    f.Field("partialUnlockProductClass", &Settings::partialUnlockProductClass);
    f.Field("partialUnlockLevelCount", &Settings::partialUnlockLevelCount);
    f.Field("storeAutoOpenTargetProductClass", &Settings::storeAutoOpenTargetProductClass);
    f.Field("productPriceDispenser", &Settings::productPriceDispenser);
    f.Field("partialUnlockProductSubclass", &Settings::partialUnlockProductSubclass);
    f.Field("storeAutoOpenTargetProductSubClass", &Settings::storeAutoOpenTargetProductSubClass);
  }

  Data::ProductDataHolder* DataHolder() const { return dataHolder.Get(); }
  const Data::ProductPrices& ProductTypePrices() const { return productTypePrices; }
  bool IsUsingPartialUnlock() const { return isUsingPartialUnlock; }
  int PartialUnlockProductClass() const { return partialUnlockProductClass; }
  int PartialUnlockLevelCount() const { return partialUnlockLevelCount; }
  int StoreAutoOpenTargetProductClass() const { return storeAutoOpenTargetProductClass; }
  Data::ProductPriceDispenser* ProductPriceDispenser() const { return productPriceDispenser.Get(); }
  int PartialUnlockProductSubclass() const { return partialUnlockProductSubclass; }
  int StoreAutoOpenTargetProductSubClass() const { return storeAutoOpenTargetProductSubClass; }
  void SetIsUsingPartialUnlockState(bool isEnabled) { isUsingPartialUnlock = isEnabled; }

  // Content checks of the settings and what they name: the catalogue, the dispenser, a level
  // count of at least 1, a price holder per catalogue class. Throws a load error naming the file
  // and the field.
  void Check(const std::string& file) const;
};

// The settings asset that carries one Settings.
class StoreSystemParameterHolder {
 public:
  Settings settings;

  template <class F>
  static void Describe(F& f) {
    f.Field("settings", &StoreSystemParameterHolder::settings);
  }
  Settings* GetSettings() { return &settings; }

  // assets/<relative>.json read and checked (Settings::Check).
  static std::shared_ptr<StoreSystemParameterHolder> Load(const std::string& relative);
};

}  // namespace vantry::Commons::Store::SystemTypes
