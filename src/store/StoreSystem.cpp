/*
 * Runs the store: which products are owned, equipped or partly unlocked, what the next unlock
 * costs and when the screen opens. Initialize must come first, then HandleRemoteSettingsLoaded,
 * which creates the record in persistence that the queries and unlocks read without a null check.
 * Unlocking and equipping change that record, request a save and raise events for the listeners,
 * while a frame hook does the writing. OnLevelCreated and UpdateFrame move the automatic opening
 * along and keep the partial unlock current.
 */
#include "store/StoreSystem.h"

#include <algorithm>

#include "engine/core/Loop.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"
#include "framework/Data/Persistence.h"
#include "framework/Extensions/ListExtensions.h"
#include "framework/Init/BaseGameSystems.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/Utility/FrameworkError.h"

namespace vantry::Commons::Store {

using Commons::Utility::FrameworkError;
using Data::ProductData;
using SystemTypes::StoreAutoOpenStep;

namespace {

// Looks the bank up at each use and throws when there is none, so callers never mistake a missing
// bank for an empty one.
Shop::CurrencySystem& Bank() {
  auto& bank = Init::BaseGameSystems::CurrencySystem;
  if (!bank) throw FrameworkError(FrameworkError::Kind::Application, "The store needs the coin bank (CurrencySystem)");
  return *bank;
}

void TraceStore(const std::string& text) {
  if (engine::Trace::Enabled()) engine::Trace::Line("store", text);
}

}  // namespace

std::unique_ptr<StoreSystem> StoreSystem::Create() { return std::unique_ptr<StoreSystem>(new StoreSystem()); }

StoreSystem::~StoreSystem() {
  // The hook's lambda holds a raw this pointer, so it has to go before the object does. A negative
  // id means no hook was added.
  if (saveHook >= 0) engine::Loop::RemoveFrameHook(saveHook);
  if (!subscribed) return;
  Levels::LevelEvents::OnLevelCreated.Unsubscribe<&StoreSystem::OnLevelCreated>(this);
  Data::StoreRecord::OnSaveRequest.Unsubscribe<&StoreSystem::OnPersistenceSaveRequest>(this);
}

void StoreSystem::ResetForTests() {
  OnActivateProduct.Clear();
  OnStoreClicked.Clear();
  OnPurchaseEvent.Clear();
  OnStoreIsReadyForGUI.Clear();
  OnStoreInitializationCompleted.Clear();
  OnUpdateGui.Clear();
  IsInitialized = false;
  Data::StoreRecord::ResetForTests();
}

// Throws instead of returning null, so callers can use the result directly. The catalogue is read
// from the settings at each call, whereas the dispenser is cached by Initialize.
Data::ProductDataHolder& StoreSystem::Catalogue() const {
  if (storeSettings == nullptr || storeSettings->DataHolder() == nullptr) {
    throw FrameworkError(FrameworkError::Kind::ArgumentNull, "The store has no catalogue (Settings.dataHolder)", "dataHolder");
  }
  return *storeSettings->DataHolder();
}

Data::ProductPriceDispenser& StoreSystem::Dispenser() const {
  if (priceDispenser == nullptr) {
    throw FrameworkError(FrameworkError::Kind::ArgumentNull, "The store has no price dispenser (Settings.productPriceDispenser)",
                         "productPriceDispenser");
  }
  return *priceDispenser;
}

void StoreSystem::Log(const std::string& id, const Interfaces::StoreEventParameters& parameters) {
  if (analytics != nullptr) analytics->LogEvent(id, std::nullopt, parameters);
}

// ---- start-up and frame ----

void StoreSystem::Initialize(SystemTypes::Settings* settings, Interfaces::IStoreAnalytics* analytics_,
                             Interfaces::IRewardedAdProvider* adProvider_, int storePersistanceId_) {
  storeSettings = settings;
  analytics = analytics_;
  adProvider = adProvider_;
  storePersistanceId = storePersistanceId_;
  // The flag keeps a repeated Initialize from subscribing twice, and tells the destructor whether
  // there is anything to undo.
  if (!subscribed) {
    Levels::LevelEvents::OnLevelCreated.Subscribe<&StoreSystem::OnLevelCreated>(this);
    subscribed = true;
  }
  IsInitialized = true;
  priceDispenser = storeSettings != nullptr ? storeSettings->ProductPriceDispenser() : nullptr;
  // With null settings the cached dispenser is null as well, so Dispenser() throws before
  // storeSettings is dereferenced: since C++17 the object expression is evaluated before the
  // arguments.
  Dispenser().Setup(storeSettings->ProductTypePrices());
  skinsClaimedByMissions.clear();
  if (saveHook < 0) saveHook = engine::Loop::AddFrameHook([this](float, float) { FlushPendingSave(); });
}

void StoreSystem::HandleRemoteSettingsLoaded(const std::string& abVariantName) {
  // The record must exist before the GUI event below, because its listeners may query the store,
  // and those queries read the record.
  CompleteInitialization();
  Dispenser().Initialize(abVariantName);
  OnStoreIsReadyForGUI.Raise();
}

void StoreSystem::CompleteInitialization() {
  const int classCount = Catalogue().ProductClassCount();
  auto fresh = Data::StoreRecord::NewShape(classCount);
  auto& store = Commons::Data::Persistence::Instance();
  auto shape = store.GetData(storePersistanceId, fresh);
  if (!shape) {  // a null in the file: start from a new record
    shape = fresh;
    store.SetData(storePersistanceId, fresh);
  }
  // A record from the file knows no class count; the catalogue's stands, so the active array is
  // never shorter than the classes.
  persistence = std::make_unique<Data::StoreRecord>(shape, classCount);
  // Removing the handler first leaves a single subscription however often this runs.
  Data::StoreRecord::OnSaveRequest.Unsubscribe<&StoreSystem::OnPersistenceSaveRequest>(this);
  Data::StoreRecord::OnSaveRequest.Subscribe<&StoreSystem::OnPersistenceSaveRequest>(this);
  OnStoreInitializationCompleted.Raise();
}

void StoreSystem::UpdateFrame(float deltaTime) {
  // Moves to the forcing step before the call, because OpenStore looks for that step to pick the
  // requested class and then returns to Idle. The request therefore counts for one opening.
  if (storeAutoOpenStateMachineStep == StoreAutoOpenStep::WillOpenTheStoreOnTheNextFrame) {
    storeAutoOpenStateMachineStep = StoreAutoOpenStep::WillForceStoreTypeOnStoreLaunch;
    OpenStore();
  }
  // A negative timer is switched off. From 0, two frames of 0.25 reach 0.5, which sets it to -1
  // and runs the set-up once.
  if (initializationTimerForPersistence >= 0.0f) {
    initializationTimerForPersistence += deltaTime;
    if (initializationTimerForPersistence >= 0.5f) {
      initializationTimerForPersistence = -1.0f;
      HandleSupportSystemInitialization();
    }
  }
}

void StoreSystem::HandleSupportSystemInitialization() {
  if (!persistence) return;
  // Equipped products missing from the unlocked list are added to it. Otherwise
  // HandleProductUpdate would pass over them and ActivateProductRequest could refuse them.
  for (const Commons::Data::Text& name : persistence->ActiveProducts()) {
    if (name && !name->empty() && !persistence->IsUnlocked(*name)) persistence->AddToUnlockedProducts(*name, false);
  }
  RequestSave();
  UpdatePartialSkinUnlockData();
}

void StoreSystem::OnPersistenceSaveRequest() { RequestSave(); }

void StoreSystem::FlushPendingSave() {
  if (!saveDirty) return;
  // Cleared before writing, so a change marked during the save is kept for the next flush. A
  // failed save is logged and not tried again until something sets the flag anew.
  saveDirty = false;
  try {
    Commons::Data::Persistence::Instance().Save();
  } catch (const std::exception& error) {
    engine::Log::Warning(std::string("[StoreSystem] the store's changes were not saved: ") + error.what());
  }
}

void StoreSystem::OnLevelCreated(int levelIndex) {
  // Stored before the partial unlock is updated, since its percentage is worked out from this
  // index.
  currentLevelIndex = levelIndex;
  UpdatePartialSkinUnlockData();
  // A request armed for the level load moves on to the next frame. Any other step falls back to
  // Idle, so a pending next-frame opening is dropped when a level is created.
  storeAutoOpenStateMachineStep = storeAutoOpenStateMachineStep == StoreAutoOpenStep::WillOpenTheStoreOnLevelLoad
                                      ? StoreAutoOpenStep::WillOpenTheStoreOnTheNextFrame
                                      : StoreAutoOpenStep::Idle;
}

// ---- queries ----

bool StoreSystem::IsLocked(const std::string& skinName) const { return !persistence->IsUnlocked(skinName); }

// True for a locked product that can be claimed by rewarded videos. This is a different test from
// the record's own IsUnclaimed, which ActivateProductRequest applies to products already unlocked.
bool StoreSystem::IsUnclaimed(const std::string& skinDataName) const {
  int count = 0;
  return IsLocked(skinDataName) && Catalogue().IsProductRVClaimable(skinDataName, count);
}

bool StoreSystem::CheckProductRvClaimable(const std::string& productName, int& state, int& defaultUnlockLimit) const {
  // Both outputs are zeroed first, so a false result leaves 0 and 0 rather than the caller's old
  // values.
  state = 0;
  defaultUnlockLimit = 0;
  int count = 0;
  if (!IsLocked(productName) || !Catalogue().IsProductRVClaimable(productName, count)) return false;
  defaultUnlockLimit = count;
  // A negative status is reported as 0 steps done.
  state = std::max(persistence->GetProductRvPartialUnlockStatus(productName), 0);
  return true;
}

bool StoreSystem::CanAffordTransactionOnThisProductClass(int& unlockPrices) const {
  // The price is filled in even when the answer is false, so a caller can still show it.
  unlockPrices = CurrentUnlockPrice();
  return Bank().CanAffordSoftCurrencyAmount(unlockPrices).first;
}

bool StoreSystem::CanUnlockAtCurrentStoreState() const {
  int price = 0;
  const bool affordable = CanAffordTransactionOnThisProductClass(price);
  SystemTypes::ProductQuery query;
  query.Class = activeStoreClass;
  query.Subclass = activeStoreSubclass;
  query.LockedStatus = SystemTypes::LockedStats::Locked;
  // The product being unlocked in parts does not count: if it is the last locked one, there is
  // nothing to buy. GetRandomProductName leaves it out too.
  query.ExcludeCurrentPartial = true;
  return affordable && DoProductsExistSatisfying(query) && !IsTheCurrentCategoryRvClaimable();
}

// The price depends on the class alone; the active subclass plays no part.
int StoreSystem::CurrentUnlockPrice() const { return Dispenser()[activeStoreClass]; }

std::string StoreSystem::GetRandomProductName(int productClass, bool /*willBeRemovedFromProductsList*/,
                                              std::optional<int> subclass) const {
  SystemTypes::ProductQuery query;
  query.Class = productClass;
  query.Subclass = subclass;
  query.LockedStatus = SystemTypes::LockedStats::Locked;
  query.ExcludeActive = true;
  query.ExcludeCurrentPartial = true;
  std::vector<std::string> names;
  for (const ProductData& product : QueryProducts(query)) {
    const std::string& name = product.Name();
    // Besides owned products, names starting with "Default" and rewards reserved by
    // SetSkinClaimedByMission are kept out of the draw.
    if (persistence->IsUnlocked(name) || name.starts_with("Default") ||
        std::find(skinsClaimedByMissions.begin(), skinsClaimedByMissions.end(), name) != skinsClaimedByMissions.end()) {
      continue;
    }
    names.push_back(name);
  }
  // The pick is the front of the shuffled list. An empty string means that no product qualifies,
  // and callers must test for it.
  Extensions::ListExtensions::Shuffle(names);
  return names.empty() ? std::string() : names.front();
}

const ProductData* StoreSystem::GetRandomLockedProductDataOfType(int productClass, bool willBeRemovedFromProductsList,
                                                                 std::optional<int> subclass) const {
  const std::string name = GetRandomProductName(productClass, willBeRemovedFromProductsList, subclass);
  // Points at the catalogue's own entry, so it must not be kept longer than the catalogue. Null
  // means the draw found nothing.
  return name.empty() ? nullptr : &Catalogue().GetProductData(name);
}

const ProductData& StoreSystem::GetProductData(const std::string& id) const { return Catalogue().GetProductData(id); }

// The query is taken by value, so whatever Build does to it stays out of the caller's copy.
std::vector<ProductData> StoreSystem::QueryProducts(SystemTypes::ProductQuery query) const {
  return Catalogue().QueryProducts(query.Build(persistence.get()));
}

bool StoreSystem::DoProductsExistSatisfying(SystemTypes::ProductQuery query) const { return !QueryProducts(query).empty(); }

bool StoreSystem::IsTheCurrentCategoryRvClaimable() const {
  const Data::ProductDataHolder::RVClaimableProductData* data = nullptr;
  return Catalogue().IsClassRVClaimable(activeStoreClass, activeStoreSubclass, data);
}

std::vector<Commons::Data::Text> StoreSystem::ActiveProducts() const { return persistence->ActiveProducts(); }

int StoreSystem::CurrentProductClassCount() const { return Catalogue().ProductClassCount(); }

// ---- store screen and class ----

void StoreSystem::OpenStore() {
  if (analytics != nullptr) analytics->LogEvent("STORE_OPENED");
  hasUserSpentCurrency = false;
  // The class and the subclass fall back to the settings separately, so a request may name one and
  // leave the other to its default.
  if (storeAutoOpenStateMachineStep == StoreAutoOpenStep::WillForceStoreTypeOnStoreLaunch) {
    activeStoreClass = storeAutoOpenProductClass.value_or(storeSettings->StoreAutoOpenTargetProductClass());
    activeStoreSubclass = storeAutoOpenProductSubclass.value_or(storeSettings->StoreAutoOpenTargetProductSubClass());
    storeAutoOpenStateMachineStep = StoreAutoOpenStep::Idle;
  }
  // Raised while a closed store still counts as closed: a handler that sets the class or subclass
  // here just stores it, and the raises below announce the final values once.
  OnStoreClicked.Raise();
  isStoreOpen = true;
  OnStoreStatusUpdated.Raise(true);
  OnUpdateProductClass.Raise(activeStoreClass);
  OnUpdateProductSubclass.Raise(activeStoreSubclass);
}

void StoreSystem::StoreClosed() {
  Log("STORE_CLOSED", {{"HasSpentCurrency", hasUserSpentCurrency}});
  // An empty class tells listeners that none is shown any more. activeStoreClass itself is kept
  // for the next opening.
  OnUpdateProductClass.Raise(std::nullopt);
  OnStoreStatusUpdated.Raise(false);
  isStoreOpen = false;
}

void StoreSystem::SetCurrentStoreClass(int targetClass) {
  activeStoreClass = targetClass;
  // While the store is closed the class is just remembered; OpenStore announces it later.
  if (isStoreOpen) OnUpdateProductClass.Raise(activeStoreClass);
}

void StoreSystem::SetCurrentStoreSubclass(int targetSubclass) {
  activeStoreSubclass = targetSubclass;
  if (isStoreOpen) OnUpdateProductSubclass.Raise(activeStoreSubclass);
}

void StoreSystem::SetToAutoOpenStoreOnNewLevelLoad(std::optional<int> productClass, std::optional<int> productSubclass) {
  // Replaces any earlier opening request along with its target. OnLevelCreated and then
  // UpdateFrame carry it to the actual opening.
  storeAutoOpenStateMachineStep = StoreAutoOpenStep::WillOpenTheStoreOnLevelLoad;
  storeAutoOpenProductClass = productClass;
  storeAutoOpenProductSubclass = productSubclass;
}

void StoreSystem::SetImmediateOpenStoreOnNextFrame(std::optional<int> productClass, std::optional<int> productSubclass) {
  // Skips the wait for a level, so the next UpdateFrame opens the store. An empty class or
  // subclass is resolved in OpenStore, not here.
  storeAutoOpenStateMachineStep = StoreAutoOpenStep::WillOpenTheStoreOnTheNextFrame;
  storeAutoOpenProductClass = productClass;
  storeAutoOpenProductSubclass = productSubclass;
}

void StoreSystem::HandleProductUpdate() {
  const std::vector<Commons::Data::Text> active = persistence->ActiveProducts();  // handlers may change it
  for (const Commons::Data::Text& name : active) {
    // Empty slots and products that are not unlocked are passed over, so listeners never put on
    // something the player does not own.
    if (name && persistence->IsUnlocked(*name)) OnProductEquiped.Raise(*name);
  }
}

// ---- unlocks and equipping ----

void StoreSystem::OnRandomUnlock() {
  int price = 0;
  if (!CanAffordTransactionOnThisProductClass(price)) return;
  const std::string name = GetRandomProductName(activeStoreClass, true, activeStoreSubclass);
  // Checked before any coins are taken, so a class with nothing left to unlock costs nothing.
  if (name.empty()) return;
  // Paid before the unlock; both reach the file in the one save at the end of the frame.
  Bank().RemoveSoftCurrency(price);
  TraceStore("coins -" + std::to_string(price) + " for " + name);
  // UnlockSkin reads this for its trace line and then resets it, so it has to be set before the
  // call.
  pricePaidForUnlock = price;
  UnlockSkin(name, "StoreRandomUnlock", false, false);
  OnPurchaseEvent.Raise();
  OnPlayRandomUnlockAnimation.Raise(name);
  hasUserSpentCurrency = true;
}

void StoreSystem::HandleProductUnlockType(const std::string& productUnlockType, const std::string& skinId) {
  static const std::pair<const char*, const char*> kLogged[] = {
      {"StoreRandomUnlock", "USER_UNLOCKED_STORE_SKIN"},
      {"ChestRoom", "USER_UNLOCKED_CHESTROOM_SKIN"},
      {"RV_Store_RVUnlockable_Skin_Claimed", "USER_CLAIMED_RVUNLOCKABLE_SKIN"},
      {"DailyLoginUnlock", "USER_UNLOCKED_DAILY_LOGIN_SKIN"},
      {"SkinOfferPopup", "USER_UNLOCKED_SKIN_OFFER_POPUP_SKIN"},
      {"GamifiedRvReward", "USER_UNLOCKED_GAMIFIED_RV_SKIN"},
  };
  // These types need an analytics event and nothing else. The types handled below the loop also
  // change state, stay silent or throw.
  for (const auto& [type, event] : kLogged) {
    if (productUnlockType == type) {
      Log(event, {{"Name", skinId}});
      return;
    }
  }
  if (productUnlockType == "Missions") {
    Log("USER_UNLOCKED_MISSION_SKIN", {{"Name", skinId}});
    // The mission has delivered its reward, so the reservation that kept it out of random draws
    // ends here.
    std::erase(skinsClaimedByMissions, skinId);
    return;
  }
  if (productUnlockType == "PartialUnlock") {
    // The record's current target is unlocked and logged here, not skinId.
    // RequestPartialSkinUnlock passes that same target, so the two agree on that route.
    const std::string target = persistence->CurrentPartialUnlockProduct().value_or("");
    if (!persistence->IsUnlocked(target)) persistence->AddToUnlockedProducts(target, false);
    Log("USER_UNLOCKED_FREE_SKIN", {{"Name", target}});
    return;
  }
  // These two types unlock without an analytics event. Any type not named in this method reaches
  // the throw, so a new one must be added here first.
  if (productUnlockType == "Test" || productUnlockType == "DeveloperMenuUnlock") return;
  throw FrameworkError(FrameworkError::Kind::ArgumentOutOfRange,
                       "Specified argument was out of the range of valid values. Actual value was " + productUnlockType + ".",
                       "productUnlockType");
}

void StoreSystem::UnlockSkin(const std::string& productId, const std::string& productUnlockType,
                             bool willBypassPriceDispensingLevel, bool willBeUnclamed) {
  if (productId.empty()) return;
  // An owned product (another route unlocked it) is not counted towards the price again.
  const bool wasUnlocked = persistence->IsUnlocked(productId);
  // Runs before the product is granted, so an unknown unlock type throws while the price count and
  // the record are still unchanged.
  HandleProductUnlockType(productUnlockType, productId);
  if (!wasUnlocked && !willBypassPriceDispensingLevel) Dispenser().ProcessNewUnlock(Catalogue().GetProductClass(productId));
  // Asked again because the "PartialUnlock" branch may have added the product just now. In that
  // case willBeUnclamed has no effect.
  if (!persistence->IsUnlocked(productId)) persistence->AddToUnlockedProducts(productId, willBeUnclamed);
  if (!wasUnlocked) {
    TraceStore("unlock " + productId + " by " + productUnlockType + " for " + std::to_string(pricePaidForUnlock) + " coins");
  }
  // Reset so that a later free unlock is not traced with this price.
  pricePaidForUnlock = 0;
  RequestSave();
  OnUpdateGui.Raise();
}

void StoreSystem::UnlockAll(const std::string& productUnlockType, bool willOpenStore) {
  for (const std::string& name : Catalogue().GetAllSkinNames()) {
    if (persistence->IsUnlocked(name)) continue;
    // A product that is now owned needs no record of its video steps.
    if (persistence->GetProductRvPartialUnlockStatus(name) > 0) persistence->RemoveRvPartialUnlockStatus(name);
    HandleProductUnlockType(productUnlockType, name);
    persistence->AddToUnlockedProducts(name, false);
    // Each product newly unlocked here counts towards its class price, as in UnlockSkin without
    // the bypass.
    Dispenser().ProcessNewUnlock(Catalogue().GetProductClass(name));
    TraceStore("unlock " + name + " by " + productUnlockType + " for 0 coins");
  }
  // Drops the partial target first. With partial unlocks in use, the update below then draws
  // again, finds nothing locked and leaves the target empty.
  ResetPartialSkinState(false);
  UpdatePartialSkinUnlockData();
  RequestSave();
  OnUpdateGui.Raise();
  if (willOpenStore) OpenStore();
}

void StoreSystem::ActivateProductRequest(const std::string& productName, bool willDisplayAdIfNotClaimed) {
  int rvCount = 0;
  const bool rv = Catalogue().IsProductRVClaimable(productName, rvCount);
  const bool unlocked = persistence->IsUnlocked(productName);
  // A locked product goes on only if videos can unlock it; any other locked product is ignored
  // without an event.
  if (!rv && !unlocked) return;
  // Unlocked but not yet claimed: it takes a finished video before it can be equipped. Without
  // permission to show one, or without a provider, the request ends with nothing changed.
  if (unlocked && persistence->IsUnclaimed(productName) == true && !rv) {
    if (!willDisplayAdIfNotClaimed || adProvider == nullptr) return;
    adProvider->ShowRewardedVideo(
        [this, productName](bool hasReward) {
          if (!hasReward) return;
          persistence->ClaimProduct(productName);
          // The product is claimed by now, so this second pass gets beyond the branch and equips
          // it. Passing false rules out another video.
          ActivateProductRequest(productName, false);
        },
        "RV_Unclaimed_Product_Claim");
    return;
  }
  const int productClass = Catalogue().GetProductClass(productName);
  if (rv && !unlocked) {
    const int watched = persistence->GetProductRvPartialUnlockStatus(productName);
    // With three videos required and one watched, the step is logged as 1 of 3 and nothing is
    // equipped. At three the product is unlocked below and equipped in the same call.
    if (watched < rvCount) {
      OnUpdateGui.Raise();
      Log("USER_COMPLETED_RVUNLOCKABLE_SKIN_STEP", {{"Name", productName}, {"CurrentStep", watched}, {"MaxStep", rvCount}});
      return;
    }
    HandleProductUnlockType("RV_Store_RVUnlockable_Skin_Claimed", productName);
    persistence->RemoveRvPartialUnlockStatus(productName);
    persistence->AddToUnlockedProducts(productName, false);
    TraceStore("unlock " + productName + " by RV_Store_RVUnlockable_Skin_Claimed for 0 coins");
  }
  // Reached by products that were owned already and by those the video branch has just unlocked.
  persistence->SetActiveProduct(productName, productClass);
  TraceStore("equip " + productName + " in class " + std::to_string(productClass));
  RequestSave();
  OnActivateProduct.Raise(productName, productClass);
  OnUpdateGui.Raise();
}

void StoreSystem::ProcessRvClaimAttemptFor(const std::string& productName) {
  int rvCount = 0;
  // Leaves early for products that videos cannot unlock, and when there is no provider to show
  // one.
  if (!Catalogue().IsProductRVClaimable(productName, rvCount) || adProvider == nullptr) return;
  // Static, so the callback can use it without a capture and it is still there when the video
  // ends.
  static const std::string kType = "RV_Store_RVUnlockable_Skin_Claim_Step";
  adProvider->ShowRewardedVideo(
      [this, productName](bool hasReward) {
        // Reported before the reward is tested, so videos that were broken off are counted as
        // well.
        adProvider->RewardedVideoCompleted({{"Rewarded_Type", kType}, {"Has_Finished_Watching", hasReward}});
        if (!hasReward) return;
        persistence->ElevateProductRvPartialUnlockStatus(productName);
        RequestSave();
        // The step is recorded first, because this call compares the count with the limit and
        // either logs progress or unlocks and equips.
        ActivateProductRequest(productName, false);
      },
      kType);
}

void StoreSystem::UpdatePartialSkinUnlockData() {
  if (storeSettings == nullptr || !storeSettings->IsUsingPartialUnlock() || !persistence) return;
  // At least one level, which keeps the modulo and the divisions below away from zero.
  const int levels = std::max(storeSettings->PartialUnlockLevelCount(), 1);
  std::string target = persistence->CurrentPartialUnlockProduct().value_or("");
  // A target that left the catalogue, or that another route unlocked, is drawn again.
  if (!target.empty() && (!Catalogue().DoesProductExist(target) || persistence->IsUnlocked(target))) {
    target = GetRandomProductName(storeSettings->PartialUnlockProductClass(), true, storeSettings->PartialUnlockProductSubclass());
    persistence->SetCurrentPartialUnlockProductTo(target);
    // The old state belongs to the previous target; dropping it makes the code below build one for
    // the new target.
    partialProductUnlockState.reset();
  }
  // Reached when there was no target, or when the draw above found nothing in its subclass. This
  // draw covers the whole class.
  if (target.empty()) {
    target = GetRandomProductName(storeSettings->PartialUnlockProductClass(), true);
    persistence->SetCurrentPartialUnlockProductTo(target);
    partialProductUnlockState.reset();
  }
  // With N = 5, level 3 gives (3 + 5 + 1) % 5 = 4, or 80 percent. Adding N first matters because %
  // keeps the sign: level -1 gives (-1 + 5 + 1) % 5 = 0.
  const int position = ((currentLevelIndex % levels) + levels + 1) % levels;  // (L + 1) mod N, also for L < 0
  float perc = static_cast<float>(position) / static_cast<float>(levels);
  // Position 0 ends a round rather than starting it: with N = 5, level 4 gives 0, which counts as
  // full.
  if (perc <= 0.0f) perc = 1.0f;
  // The same target keeps its state object and just takes the new share. A new target gets a fresh
  // one with a step of 1 / N, and with no target there is no state at all.
  if (partialProductUnlockState) {
    partialProductUnlockState->Update(perc);
  } else if (!target.empty()) {
    partialProductUnlockState = std::make_unique<SystemTypes::PartialProductUnlockState>(
        target, Catalogue().GetProductData(target), perc, 1.0f / static_cast<float>(levels));
  }
  RequestSave();
}

void StoreSystem::RequestPartialSkinUnlock() {
  const std::string target = persistence->CurrentPartialUnlockProduct().value_or("");
  if (target.empty()) return;
  // Must come before the activation, which ignores a locked product that videos cannot unlock.
  UnlockSkin(target, "PartialUnlock", false, false);
  ActivateProductRequest(target, false);
}

void StoreSystem::ResetPartialSkinState(bool addSkinBackToClaimableProductsList) {
  const std::string target = persistence->CurrentPartialUnlockProduct().value_or("");
  if (addSkinBackToClaimableProductsList && !target.empty()) Catalogue().TryAddProductBackToMap(target);
  // An empty target makes the next UpdatePartialSkinUnlockData draw a new one and discard the old
  // state, which stays in place until then.
  persistence->SetCurrentPartialUnlockProductTo(std::string());
  RequestSave();
  OnUpdateGui.Raise();
}

void StoreSystem::SetSkinClaimedByMission(const std::string& reward) {
  // Keeps a reward from being listed twice. The reservation lasts until a "Missions" unlock of
  // that name or the next Initialize.
  if (std::find(skinsClaimedByMissions.begin(), skinsClaimedByMissions.end(), reward) == skinsClaimedByMissions.end()) {
    skinsClaimedByMissions.push_back(reward);
  }
}

}  // namespace vantry::Commons::Store
