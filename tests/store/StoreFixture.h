// Fixture for the store: the game fixture with a coin bank, a small catalogue (two classes, basic
// and legendary, legendary riders claimed by videos), a price curve per class and a started
// StoreSystem reading the test's data folder.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "fakes/GameFixture.h"
#include "fakes/StoreFakes.h"
#include "framework/Init/BaseGameSystems.h"
#include "store/PriceDispenser/PalomirProductPriceDispenser.h"
#include "store/StoreSystem.h"

namespace testing_support {

class StoreFixture : public GameFixture {
 protected:
  using Store = vantry::Commons::Store::StoreSystem;
  using Dispenser = vantry::ProjectInitializer::Store::PalomirProductPriceDispenser;

  void SetUp() override {
    GameFixture::SetUp();
    auto& bank = vantry::Commons::Init::BaseGameSystems::CurrencySystem;
    bank = std::make_unique<vantry::Commons::Shop::CurrencySystem>();
    bank->Initialize(0, false);

    catalogue = std::make_shared<vantry::Commons::Store::Data::ProductDataHolder>();
    catalogue->productRecord = {
        {"Default_Rider", "icons/dr", 0, 0}, {"Rider_A", "icons/ra", 0, 0},   {"Rider_B", "icons/rb", 0, 0},
        {"Rider_Gold", "icons/rg", 0, 1},    {"Default_Stick", "icons/ds", 1, 0}, {"Stick_A", "icons/sa", 1, 0},
    };
    catalogue->rvClaimableProductDatas = {{0, 1, 3, std::nullopt}};

    dispenser = std::make_shared<Dispenser>();
    // Class 0: 100 coins for the first unlock, 100 more for each up to the third; class 1 has none.
    dispenser->settings.productClassPriceCurves = {{0, {{1, 100, 100, 100}, {3, 300, 100, 100}}}};

    settings = std::make_shared<vantry::Commons::Store::SystemTypes::Settings>();
    settings->dataHolder.asset = catalogue;
    settings->productPriceDispenser.asset = dispenser;
    settings->productTypePrices.prices = {{0, {{"Control", 999}}, std::nullopt}, {1, {{"Control", 50}}, std::nullopt}};
    settings->partialUnlockLevelCount = 3;
    settings->storeAutoOpenTargetProductClass = 1;
    settings->storeAutoOpenTargetProductSubClass = 0;
  }

  // The store started as the adapter starts it; the record check is left to the frames.
  Store& Start() {
    store = Store::Create();
    store->Initialize(settings.get(), &analytics, &ads, 200);
    store->HandleRemoteSettingsLoaded("Control");
    return *store;
  }

  // Started with the "Default" skins equipped, once the record check owns them.
  Store& StartWithDefaultsEquipped() {
    Start();
    store->StorePersistence()->SetActiveProduct("Default_Rider", 0);
    store->StorePersistence()->SetActiveProduct("Default_Stick", 1);
    Frames(40);
    return *store;
  }

  // Frames as the game runs them: the store's frame (from the registry's update), then the rest.
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      if (store) store->UpdateFrame(1.0f / 60.0f);
      Step();
    }
  }

  static vantry::Commons::Shop::CurrencySystem& Bank() { return *vantry::Commons::Init::BaseGameSystems::CurrencySystem; }

  std::shared_ptr<vantry::Commons::Store::Data::ProductDataHolder> catalogue;
  std::shared_ptr<Dispenser> dispenser;
  std::shared_ptr<vantry::Commons::Store::SystemTypes::Settings> settings;
  fakes::RecordingStoreAnalytics analytics;
  fakes::ScriptedRewardedAds ads;
  std::unique_ptr<Store> store;
};

}  // namespace testing_support
