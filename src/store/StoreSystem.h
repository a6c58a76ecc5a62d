// The store's engine: loads the store record, answers lock, claim and price queries, performs
// unlocks (random unlock for coins, reward unlocks, rewarded-video claims, the level-progress
// partial unlock, unlock all), equips products, keeps the open/closed state and the auto-open
// state machine, and reports each step as analytics and events. Held by GameSystems::StoreSystem;
// the skin-store adapter initializes it once "Main" has loaded.
//
// Saving: every change the store makes in one operation (and every save the record asks for)
// marks the store dirty; one Persistence::Save in the frame's hooks (after the frame callbacks)
// writes them all together, so an unlock and the coins paid for it reach the file in one write.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/Events/Event.h"
#include "store/Data/ProductData.h"
#include "store/Data/StoreRecord.h"
#include "store/Interfaces/IRewardedAdProvider.h"
#include "store/Interfaces/IStoreAnalytics.h"
#include "store/SystemTypes/PartialProductUnlockState.h"
#include "store/SystemTypes/ProductQuery.h"
#include "store/SystemTypes/Settings.h"
#include "store/SystemTypes/StoreAutoOpenStep.h"

namespace vantry::Commons::Store {

class StoreSystem {
 public:
  // Static events. Handlers run inside the store's call and may call the store again.
  static inline Events::Event<std::string, int> OnActivateProduct;  // (name, class) equipped
  static inline Events::Event<> OnStoreClicked;                      // the store is opening
  static inline Events::Event<> OnPurchaseEvent;                     // coins were spent
  static inline Events::Event<> OnStoreIsReadyForGUI;                // prices are ready
  // The record is loaded; prices are not ready yet, so handlers must not read them.
  static inline Events::Event<> OnStoreInitializationCompleted;
  static inline Events::Event<> OnUpdateGui;                         // the screen should refresh

  Events::Event<std::string> OnProductEquiped;             // one per active unlocked product on a refresh
  Events::Event<std::string> OnPlayRandomUnlockAnimation;  // a random unlock picked this product
  Events::Event<std::optional<int>> OnUpdateProductClass;  // null when the store closes
  Events::Event<std::optional<int>> OnUpdateProductSubclass;
  Events::Event<bool> OnStoreStatusUpdated;                // (open)

  static inline bool IsInitialized = false;

  static std::unique_ptr<StoreSystem> Create();
  ~StoreSystem();

  // Start-up, in this order (driven by the adapter).
  void Initialize(SystemTypes::Settings* settings, Interfaces::IStoreAnalytics* analytics,
                  Interfaces::IRewardedAdProvider* adProvider, int storePersistanceId);
  void HandleRemoteSettingsLoaded(const std::string& abVariantName);
  void CompleteInitialization();
  // Each frame once start-up is complete, while IsInitialized.
  void UpdateFrame(float deltaTime);
  void OnPersistenceSaveRequest();
  void OnLevelCreated(int levelIndex);
  // Writes the pending changes now (the end-of-frame save does this by itself).
  void FlushPendingSave();
  bool HasPendingSave() const { return saveDirty; }

  // Queries.
  bool IsLocked(const std::string& skinName) const;
  // Locked and in an RV-claimable category (not the record's IsUnclaimed, which is about the
  // waiting list of unlocked products).
  bool IsUnclaimed(const std::string& skinDataName) const;
  bool CheckProductRvClaimable(const std::string& productName, int& state, int& defaultUnlockLimit) const;
  bool CanAffordTransactionOnThisProductClass(int& unlockPrices) const;
  bool CanUnlockAtCurrentStoreState() const;
  int CurrentUnlockPrice() const;
  std::string GetRandomProductName(int productClass, bool willBeRemovedFromProductsList,
                                   std::optional<int> subclass = std::nullopt) const;
  // Null when nothing is left to pick.
  const Data::ProductData* GetRandomLockedProductDataOfType(int productClass, bool willBeRemovedFromProductsList,
                                                            std::optional<int> subclass = std::nullopt) const;
  const Data::ProductData& GetProductData(const std::string& id) const;
  std::vector<Data::ProductData> QueryProducts(SystemTypes::ProductQuery query) const;
  bool DoProductsExistSatisfying(SystemTypes::ProductQuery query) const;

  const SystemTypes::PartialProductUnlockState* PartialProductState() const { return partialProductUnlockState.get(); }
  int CurrentActiveStoreClass() const { return activeStoreClass; }
  int CurrentActiveStoreSubclass() const { return activeStoreSubclass; }
  bool IsTheCurrentCategoryUnlockableViaMissions() const { return false; }
  bool IsTheCurrentCategoryRvClaimable() const;
  std::vector<Commons::Data::Text> ActiveProducts() const;
  int CurrentProductClassCount() const;
  Data::StoreRecord* StorePersistence() const { return persistence.get(); }
  Interfaces::IRewardedAdProvider* RewardedAdProvider() const { return adProvider; }
  bool IsStoreOpen() const { return isStoreOpen; }
  SystemTypes::StoreAutoOpenStep AutoOpenStep() const { return storeAutoOpenStateMachineStep; }

  // Store screen and class.
  void OpenStore();
  void StoreClosed();
  void SetCurrentStoreClass(int targetClass);
  void SetCurrentStoreSubclass(int targetSubclass);
  void SetToAutoOpenStoreOnNewLevelLoad(std::optional<int> productClass = std::nullopt,
                                        std::optional<int> productSubclass = std::nullopt);
  void SetImmediateOpenStoreOnNextFrame(std::optional<int> productClass = std::nullopt,
                                        std::optional<int> productSubclass = std::nullopt);
  void UpdateGUI() { OnUpdateGui.Raise(); }
  void HandleGUIInitialization() {}
  void OnRewardedVideoUnlock() {}
  void RequestCurrentProductUpdate() { HandleProductUpdate(); }
  void HandleProductUpdate();

  // Unlocks and equipping.
  void OnRandomUnlock();
  // Unlocking an owned product again changes nothing but the type's report.
  void UnlockSkin(const std::string& productId, const std::string& productUnlockType, bool willBypassPriceDispensingLevel,
                  bool willBeUnclamed);
  void UnlockAll(const std::string& productUnlockType, bool willOpenStore);
  void ActivateProductRequest(const std::string& productName, bool willDisplayAdIfNotClaimed);
  void ProcessRvClaimAttemptFor(const std::string& productName);
  void RequestPartialSkinUnlock();
  void ResetPartialSkinState(bool addSkinBackToClaimableProductsList);
  void UpdatePartialSkinUnlockData();
  // Throws the argument-out-of-range error for an unknown type, before any change.
  void HandleProductUnlockType(const std::string& productUnlockType, const std::string& skinId);
  void SetSkinClaimedByMission(const std::string& reward);

  // Tests: the static events, IsInitialized and the record's save request.
  static void ResetForTests();

 private:
  StoreSystem() = default;
  void HandleSupportSystemInitialization();
  void RequestSave() { saveDirty = true; }
  void Log(const std::string& id, const Interfaces::StoreEventParameters& parameters);
  Data::ProductDataHolder& Catalogue() const;
  Data::ProductPriceDispenser& Dispenser() const;

  SystemTypes::Settings* storeSettings = nullptr;
  std::unique_ptr<Data::StoreRecord> persistence;
  int activeStoreClass = 0;
  bool isStoreOpen = false;
  int currentLevelIndex = 0;
  std::unique_ptr<SystemTypes::PartialProductUnlockState> partialProductUnlockState;
  bool hasUserSpentCurrency = false;
  SystemTypes::StoreAutoOpenStep storeAutoOpenStateMachineStep = SystemTypes::StoreAutoOpenStep::Idle;
  std::optional<int> storeAutoOpenProductClass;
  std::optional<int> storeAutoOpenProductSubclass;
  std::vector<std::string> skinsClaimedByMissions;
  float initializationTimerForPersistence = 0.0f;
  Data::ProductPriceDispenser* priceDispenser = nullptr;
  Interfaces::IStoreAnalytics* analytics = nullptr;
  Interfaces::IRewardedAdProvider* adProvider = nullptr;
  int storePersistanceId = 0;
  int activeStoreSubclass = 0;

  int pricePaidForUnlock = 0;  // the coins of the unlock being made, for its trace line
  bool saveDirty = false;
  int saveHook = -1;
  bool subscribed = false;
};

}  // namespace vantry::Commons::Store
