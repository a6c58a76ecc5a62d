// Connects the store and the skin system to the game (registry id 2002, GameSystems::SkinStoreAdapter):
// starts the store with the game's analytics, rewarded videos and record id 200, starts the skin
// system once the store has loaded its record, turns equips into skin changes and skin changes into
// store refreshes, coin spending into a coin-display refresh, applies the store's A/B switch, and
// polls rewarded-video availability each frame. Owns the effect and text providers that the store
// screen is given.
#pragma once
#include <memory>
#include <string>

#include "framework/Data/ISystemParameters.h"
#include "store/SkinSystem/Controllers/SkinSystem.h"
#include "store/SystemTypes/Settings.h"
#include "store/Adapter/DummyQualityAdapter.h"
#include "store/Adapter/RewardedAdProvider.h"
#include "store/Adapter/SkinPersistenceData.h"
#include "store/Adapter/StoreAnalyticsImpl.h"
#include "store/Adapter/StoreFxProviderImpl.h"
#include "store/Adapter/StoreLocalizationImpl.h"

namespace vantry::Game::Gameplay::Systems {

class SkinStoreAdapterSystem {
 public:
  static constexpr int kStorePersistanceId = 200;

  // Content check across the two libraries: every product of the store's catalogue has a skin of
  // exactly its name and class (the registry would find one differing in case, and write its own
  // spelling into the record, which the store then does not know). Throws a load error naming the
  // registry's file and the product.
  static void CheckSkinsMatchProducts(const Commons::Skins::SkinSystem::Settings& skins,
                                      const Commons::Store::SystemTypes::Settings& store, const std::string& skinsFile);

  // Subscribes to GameSystems::SkinSystem's OnCurrentSkinUpdated, so the skin system must exist.
  // Throws std::invalid_argument when the parameters are not the store's Settings.
  static std::unique_ptr<SkinStoreAdapterSystem> Create(Commons::Data::ISystemParameters* storeParameters);
  ~SkinStoreAdapterSystem();

  // "Main" loaded, after the effects bus: initializes the store and, inside it, the skin system.
  void Initialize();
  // Start-up tail: the A/B parameter "skinPartialUnlockEnabled" switches the partial unlock.
  void InitializeAbTests();
  void UpdateFrame(float deltaTime);

  void OnStoreInitialized();
  void OnSkinUpdate();
  void OnActivateProduct(std::string productId, int productClass);
  void OnPurchaseEvent();

  Commons::Store::UI::Interfaces::IStoreFxProvider* UIFxProvider() const { return uiFxProvider.get(); }
  Commons::Store::Interfaces::IStoreLocalizationProvider* LocalizationProvider() const { return localizationProvider.get(); }
  RewardedAdProvider* AdProvider() const { return adProvider.get(); }
  bool IsInitialized() const { return isInitialized; }

 private:
  SkinStoreAdapterSystem() = default;

  Commons::Data::ISystemParameters* storeSystemParameters = nullptr;
  std::unique_ptr<RewardedAdProvider> adProvider;
  std::unique_ptr<StoreFxProviderImpl> uiFxProvider;
  std::unique_ptr<StoreLocalizationImpl> localizationProvider;
  std::unique_ptr<StoreAnalyticsImpl> analytics;
  DummyQualityAdapter qualityAdapter;
  SkinPersistenceData skinPersistence;
  bool isInitialized = false;
  bool subscribed = false;
};

}  // namespace vantry::Game::Gameplay::Systems
