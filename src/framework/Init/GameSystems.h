// The game's system registry: every system in a static property for the life of the process, the
// start-up sequence (systems created, "Main" loaded, screens ready, support services done, cohort
// read and first level set up) and the per-frame update of the systems that need one.
//
// Systems of later subsystems are not built yet; where the start-up calls one of them, it calls
// the matching slot of Seams instead (an empty slot is skipped). The issue that builds a system
// replaces its slots with the direct call.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/ABTest/ABTestConfig.h"
#include "framework/ABTest/ABTestSystem.h"
#include "framework/Analytics/Analytics.h"
#include "framework/Gameplay/Fx/FxSystem.h"
#include "framework/Gameplay/Systems/AdsControllerSystem.h"
#include "framework/Gameplay/Systems/DailyLoginReward/DailyLoginRewardSystem.h"
#include "framework/Init/BaseGameSystems.h"
#include "framework/Support/SupportSystem.h"
#include "store/Adapter/SkinStoreAdapterSystem.h"
#include "store/Podium/PodiumDisplaySystem.h"
#include "store/SkinSystem/Controllers/SkinSystem.h"
#include "store/StoreSystem.h"

namespace vantry::Game::Gameplay::Systems {
class CurrencyTrackerSystem;
class InGameEntitiesSystem;
class LightControllerSystem;
class PowerUpSystem;
class ReusableParticleSystem;
class GravityChangerSystem;
}  // namespace vantry::Game::Gameplay::Systems
namespace vantry::Game::Gameplay::Systems::EnvironmentVisualChanger {
class EnvironmentVisualChangerSystem;
}
namespace vantry::Game::Gameplay::Systems::Zoning {
class ZoneSystem;
}

namespace vantry::ProjectInitializer::Init {

class GameSystems : public Commons::Init::BaseGameSystems {
 public:
  static constexpr const char* AB_COHORT_ASSIGNED_KEY = "AB_COHORT_ASSIGNED";

  // In the registry's declaration order; the systems of later subsystems join as they are built.
  static inline Commons::Init::SystemSlot<Commons::Support::SupportSystem> SupportSystem;
  static inline Commons::Init::SystemSlot<Game::Support::Analytics> AnalyticsSystem;
  static inline Commons::Init::SystemSlot<Game::Gameplay::Systems::AdsControllerSystem> AdsControllerSystem;
  static inline Commons::Init::SystemSlot<Game::ABTest::ABTestSystem> ABTestSystem;
  static inline Commons::Init::SystemSlot<Game::Gameplay::Fx::FxSystem> FxSystem;
  static inline Commons::Init::SystemSlot<Game::Gameplay::Systems::InGameEntitiesSystem> InGameEntitiesSystem;
  static inline Commons::Init::SystemSlot<Game::Gameplay::Systems::CurrencyTrackerSystem> CurrencyTrackerSystem;
  static inline Commons::Init::SystemSlot<Game::Gameplay::Systems::PowerUpSystem> PowerUpSystem;
  static inline Commons::Init::SystemSlot<Game::Gameplay::Systems::ReusableParticleSystem> ReusableParticleSystem;
  static inline Commons::Init::SystemSlot<Game::Gameplay::Systems::EnvironmentVisualChanger::EnvironmentVisualChangerSystem>
      EnvironmentVisualChangerSystem;
  static inline Commons::Init::SystemSlot<Game::Gameplay::Systems::Zoning::ZoneSystem> ZoneSystem;
  static inline Commons::Init::SystemSlot<Game::Gameplay::Systems::LightControllerSystem> LightControllerSystem;
  static inline Commons::Init::SystemSlot<Game::Gameplay::Systems::GravityChangerSystem> GravityChangerSystem;
  static inline Commons::Init::SystemSlot<Commons::Skins::SkinSystem> SkinSystem;
  static inline Commons::Init::SystemSlot<Game::Gameplay::Systems::SkinStoreAdapterSystem> SkinStoreAdapter;
  static inline Commons::Init::SystemSlot<Commons::Store::StoreSystem> StoreSystem;
  static inline Commons::Init::SystemSlot<Game::Gameplay::Systems::DailyLoginReward::DailyLoginRewardSystem>
      DailyLoginRewardSystem;
  static inline Commons::Init::SystemSlot<Game::Gameplay::Systems::PodiumSystem::PodiumDisplaySystem> PodiumDisplaySystem;

  // Stand-ins for the calls into systems that do not exist yet, in start-up order.
  struct Seams {
    // "Main" loaded, after FxSystem.Initialize: SkinStoreAdapter.Initialize, PodiumDisplaySystem.Initialize.
    std::function<void()> skinStoreAdapterInitialize;
    std::function<void()> podiumDisplaySystemInitialize;
    // Start-up tail: the A/B switch of the skin store.
    std::function<void()> skinStoreAdapterInitializeAbTests;
    // Per frame, after the tail and InGameEntitiesSystem: SkinSystem, StoreSystem (when
    // initialised), SkinStoreAdapter (when initialised). The registry fills the store's two slots
    // with the StoreSystem it created unless they are set already, and the skin system's and the
    // adapter's likewise when the map holds their settings (2001, 2002).
    std::function<void(float)> skinSystemUpdateFrame;
    std::function<bool()> storeSystemInitialized;
    std::function<void(float)> storeSystemUpdateFrame;
    std::function<bool()> skinStoreAdapterInitialized;
    std::function<void(float)> skinStoreAdapterUpdateFrame;
    // The daily login's claims: PowerUpSystem.PowerUpsArray, and the store's legendary draw
    // (whether one can be drawn, and draw, unlock and equip one).
    using DailyLogin = Game::Gameplay::Systems::DailyLoginReward::DailyLoginRewardSystem;
    std::function<std::vector<DailyLogin::PowerUpState>()> powerUpsArray;
    std::function<bool(int productClass)> storeHasDrawableLegendary;
    std::function<Commons::Store::Data::ProductData*(int productClass)> storeUnlockRandomLegendary;
  };
  static Seams& GetSeams();

  ~GameSystems() override;

  void SetAbTestConfig(Game::ABTest::ABTestConfig* config) { abTestConfig = config; }

  // Creates the systems in their fixed order and subscribes to Scenes::OnMainSceneLoaded first.
  void Initialize(const Commons::Init::SystemParameterMap& map) override;
  // First handler of Scenes::OnMainSceneLoaded.
  void OnMainSceneLoaded();
  // The screens are ready: starts the support services (once). Throws what a bad support-service
  // entry throws.
  void OnUIInitialized();
  // Every essential support service has reported: the start-up tail, run once. Reads the SDK's
  // start-up result (missing: no analytics consent, with a warning), creates the analytics
  // fan-out, initialises the A/B configuration with the SDK's cohort, reports the cohort once per
  // app version and sets the first level up without starting it.
  void OnSupportSystemInitComplete();
  // Nothing until the tail has run; then the per-frame systems in their order.
  void Update(float deltaTime);

  bool InitComplete() const { return initComplete; }

  // Tests: drops every system, the registry's and the framework's hub handlers, the A/B statics,
  // the rider, the seams and the persistence store, so test cases never see each other's state.
  static void ResetForTests();

 private:
  void RunStartUpTail();

  Game::ABTest::ABTestConfig* abTestConfig = nullptr;
  bool initComplete = false;
  bool tailRan = false;
  bool supportStarted = false;
  bool subscribed = false;
};

}  // namespace vantry::ProjectInitializer::Init
