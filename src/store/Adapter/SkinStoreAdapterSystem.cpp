/*
 * Ties the store and the skin system together through their events. Create checks the parameters
 * and listens for skin changes; Initialize then starts the store, and the store's completion event
 * starts the skin system, which needs the loaded record. From then on an equip in the store goes
 * to the skin system, and a skin change comes back as a store refresh. The systems are reached
 * through GameSystems, while the providers handed to them belong to this object and must outlive
 * their use.
 */
#include "store/Adapter/SkinStoreAdapterSystem.h"

#include <stdexcept>

#include "framework/Init/GameSystems.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "store/SkinSystem/Controllers/SkinSystem.h"

namespace vantry::Game::Gameplay::Systems {

using ProjectInitializer::Init::GameSystems;
using Commons::Store::StoreSystem;

void SkinStoreAdapterSystem::CheckSkinsMatchProducts(const Commons::Skins::SkinSystem::Settings& skins,
                                                     const Commons::Store::SystemTypes::Settings& store,
                                                     const std::string& skinsFile) {
  engine::LoadContext ctx(skinsFile);
  ctx.Push("skinData.record");
  if (skins.SkinData() == nullptr || store.DataHolder() == nullptr) ctx.Fail("the skins or the catalogue are missing");
  for (const auto& product : store.DataHolder()->Record()) {
    // An exact match and a match differing only in case are kept apart, so the error can name the
    // likely typo. For a product "Red" and a skin "red", exact stays null, nearly becomes "red"
    // and the load fails.
    const Commons::Skins::Data::SkinData* exact = nullptr;
    std::string nearly;
    for (const auto& skin : skins.SkinData()->Record()) {
      if (skin->Name() == product.Name()) exact = skin.Get();
      else if (Commons::Skins::Data::SkinDataHolder::NamesEqual(skin->Name(), product.Name())) nearly = skin->Name();
    }
    if (exact == nullptr) {
      ctx.Fail("no skin named \"" + product.Name() + "\" for the store's product" +
               (nearly.empty() ? std::string() : " (\"" + nearly + "\" differs in case; the store needs the same spelling)"));
    }
    // Fail throws, so exact is not null from here on.
    if (exact->Class() != product.ProductClass()) {
      ctx.Fail("the skin \"" + product.Name() + "\" is of class " + std::to_string(exact->Class()) + ", its product of class " +
               std::to_string(product.ProductClass()));
    }
  }
}

// The cast also rejects null. Since the type is proved here, Initialize and InitializeAbTests can
// use a plain static_cast on the stored pointer. The parameters are not owned and must outlive the
// adapter.
std::unique_ptr<SkinStoreAdapterSystem> SkinStoreAdapterSystem::Create(Commons::Data::ISystemParameters* storeParameters) {
  if (dynamic_cast<Commons::Store::SystemTypes::Settings*>(storeParameters) == nullptr) {
    throw std::invalid_argument("SkinStoreAdapterSystem needs the store's Settings (registry id 2002)");
  }
  if (!GameSystems::SkinSystem) throw std::logic_error("SkinStoreAdapterSystem is created after SkinSystem");
  std::unique_ptr<SkinStoreAdapterSystem> adapter(new SkinStoreAdapterSystem());
  // The event holds a raw pointer to the adapter, which the destructor has to withdraw.
  GameSystems::SkinSystem->OnCurrentSkinUpdated.Subscribe<&SkinStoreAdapterSystem::OnSkinUpdate>(adapter.get());
  adapter->storeSystemParameters = storeParameters;
  adapter->uiFxProvider = std::make_unique<StoreFxProviderImpl>();
  adapter->localizationProvider = std::make_unique<StoreLocalizationImpl>();
  return adapter;
}

SkinStoreAdapterSystem::~SkinStoreAdapterSystem() {
  // This event is reached through the skin system, which may already be gone at shutdown, hence
  // the test.
  if (GameSystems::SkinSystem) GameSystems::SkinSystem->OnCurrentSkinUpdated.Unsubscribe<&SkinStoreAdapterSystem::OnSkinUpdate>(this);
  if (!subscribed) return;
  // The store's events are static, so they can be left without a store instance, and they would
  // still point at this object if it stayed subscribed.
  StoreSystem::OnStoreInitializationCompleted.Unsubscribe<&SkinStoreAdapterSystem::OnStoreInitialized>(this);
  StoreSystem::OnActivateProduct.Unsubscribe<&SkinStoreAdapterSystem::OnActivateProduct>(this);
  StoreSystem::OnPurchaseEvent.Unsubscribe<&SkinStoreAdapterSystem::OnPurchaseEvent>(this);
}

void SkinStoreAdapterSystem::Initialize() {
  // Both providers must exist before the store is initialized, because it receives their raw
  // pointers.
  adProvider = std::make_unique<RewardedAdProvider>();
  analytics = std::make_unique<StoreAnalyticsImpl>();
  GameSystems::StoreSystem->Initialize(static_cast<Commons::Store::SystemTypes::Settings*>(storeSystemParameters),
                                       analytics.get(), adProvider.get(), kStorePersistanceId);
  // The flag keeps a repeated Initialize from subscribing twice, which would run each handler
  // twice per event. The destructor reads it too, as an adapter that was created but never
  // initialized has no store subscriptions.
  if (!subscribed) {
    StoreSystem::OnStoreInitializationCompleted.Subscribe<&SkinStoreAdapterSystem::OnStoreInitialized>(this);
    StoreSystem::OnActivateProduct.Subscribe<&SkinStoreAdapterSystem::OnActivateProduct>(this);
    StoreSystem::OnPurchaseEvent.Subscribe<&SkinStoreAdapterSystem::OnPurchaseEvent>(this);
    subscribed = true;
  }
  // Comes after the subscriptions, so a completion event raised during this call reaches
  // OnStoreInitialized.
  GameSystems::StoreSystem->HandleRemoteSettingsLoaded("Control");
  isInitialized = true;
}

void SkinStoreAdapterSystem::InitializeAbTests() {
  auto* settings = static_cast<Commons::Store::SystemTypes::Settings*>(storeSystemParameters);
  const Game::ABTest::ABTestConfig* config = GameSystems::ABTestSystem ? GameSystems::ABTestSystem->GetABTestConfig() : nullptr;
  // A missing A/B system or configuration counts as switched off.
  const bool enabled = config != nullptr && config->GetParameter<bool>("skinPartialUnlockEnabled");
  settings->SetIsUsingPartialUnlockState(enabled);
  // The setting is written in either case, but partial progress is reset only when the switch is
  // off and a loaded record exists to reset.
  if (!enabled && GameSystems::StoreSystem && StoreSystem::IsInitialized && GameSystems::StoreSystem->StorePersistence()) {
    GameSystems::StoreSystem->ResetPartialSkinState(false);
  }
}

void SkinStoreAdapterSystem::UpdateFrame(float deltaTime) {
  if (adProvider) adProvider->UpdateFrame(deltaTime);
}

// The skin system gets pointers to two members of this adapter. Starting it earlier would make
// skinPersistence throw, as the record would not be there yet.
void SkinStoreAdapterSystem::OnStoreInitialized() { GameSystems::SkinSystem->Initialize(&qualityAdapter, &skinPersistence); }

void SkinStoreAdapterSystem::OnSkinUpdate() {
  // The subscription dates from Create, so a skin change can arrive before the store has its
  // record; it is then ignored.
  if (GameSystems::StoreSystem && GameSystems::StoreSystem->StorePersistence()) GameSystems::StoreSystem->HandleProductUpdate();
}

void SkinStoreAdapterSystem::OnActivateProduct(std::string productId, int /*productClass*/) {
  // The class is not needed, because the skin is found by its name. The resulting skin update
  // returns through OnSkinUpdate.
  GameSystems::SkinSystem->SetSkinTo(productId);
}

void SkinStoreAdapterSystem::OnPurchaseEvent() {
  // Sends the current balance, not the amount spent.
  Game::UI::UIEvents::TriggerCurrencyAmountUpdated(GameSystems::CurrencySystem->SoftCurrencyAmount());
}

}  // namespace vantry::Game::Gameplay::Systems
