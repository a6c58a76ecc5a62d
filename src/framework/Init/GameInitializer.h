// The program's entry component in the scene "Init": holds the settings of every system built so
// far, checks the common ones when created, creates the registry (GameSystems) once when enabled
// and forwards the frame to it. Its static event is the screens-ready signal.
#pragma once
#include <memory>

#include "engine/assets/Assets.h"
#include "framework/ABTest/ABTestConfig.h"
#include "framework/ABTest/ABTestSystemSettings.h"
#include "framework/Events/Event.h"
#include "framework/Gameplay/Fx/FxSystemSettings.h"
#include "framework/Gameplay/Systems/DailyLoginReward/DailyLoginRewardSystemSettings.h"
#include "framework/Init/BaseGameInitializer.h"
#include "framework/Init/GameSystems.h"
#include "framework/Support/SupportSystem.h"
#include "gameplay/Systems/CurrencyTrackerSystemSettings.h"
#include "gameplay/Systems/EnvironmentalVisualChangerSystemSettings.h"
#include "gameplay/Systems/GravityChangerSystemSettings.h"
#include "gameplay/Systems/InGameEntitiesSystemSettings.h"
#include "gameplay/Systems/PowerUpSystemSettings.h"
#include "gameplay/Systems/ReusableParticleSystemSettings.h"
#include "gameplay/Systems/ZoneSystemSettings.h"

namespace vantry::ProjectInitializer::Init {

class GameInitializer : public Commons::Init::BaseGameInitializer {
 public:
  engine::AssetRef<Commons::Support::SupportSystemParameters> supportSystemParameters;
  engine::AssetRef<Game::Gameplay::Systems::InGameEntitiesSystemSettings> inGameEntitiesSystemSettings;
  engine::AssetRef<Game::Gameplay::Systems::CurrencyTrackerSystemSettings> currencyTrackerSystemSettings;
  engine::AssetRef<Game::Gameplay::Systems::PowerUpSystemSettings> powerUpSystemSettings;
  engine::AssetRef<Game::Gameplay::Systems::ReusableParticleSystemSettings> reusableParticleSystemSettings;
  engine::AssetRef<Game::Gameplay::Fx::FxSystemSettings> fxSystemSettings;
  engine::AssetRef<Game::Gameplay::Systems::Zoning::ZoneSystemSettings> zoneSystemSettings;
  engine::AssetRef<Game::ABTest::ABTestSystemSettings> abTestSystemSettings;
  // Must be the very object that abTestSystemSettings and the level-scene lists refer to.
  engine::AssetRef<Game::ABTest::ABTestConfig> abTestConfig;
  engine::AssetRef<Commons::Skins::SkinSystemParameterHolder> skinSystemParameters;  // 2001
  engine::AssetRef<Commons::Store::SystemTypes::StoreSystemParameterHolder> storeParameters;  // 2002
  engine::AssetRef<Game::Gameplay::Systems::GravityChangerSystemSettings> gravityChangerSystemSettings;
  engine::AssetRef<Game::Gameplay::Systems::EnvironmentVisualChanger::EnvironmentalVisualChangerSystemSettings>
      environmentalVisualChangerSystemSettings;
  engine::AssetRef<Game::Gameplay::Systems::DailyLoginReward::DailyLoginRewardSystemSettings>
      dailyLoginRewardSystemSettings;
  engine::AssetRef<Game::Gameplay::Systems::PodiumSystem::PodiumDisplaySettingsHolder>
      podiumDisplaySystemSettingsHolder;  // 2003

  // The screens are ready (raised by the panel window once its panels are initialised). Handlers
  // run in subscription order; the initializer's own handler starts the support services.
  static inline Commons::Events::Event<> OnUIInitializationFinished;
  // Raises OnUIInitializationFinished when it has a subscriber.
  static void OnUIInitializationFinishSignal();

  void OnCreated() override;
  void OnEnabled() override;
  void OnFrame() override;
  void OnDestroyed() override;

  GameSystems* Systems() const { return gameSystems.get(); }

  static void ResetForTests();

  template <class F>
  static void Describe(F& f) {
    BaseGameInitializer::Describe(f);
    f.Field("supportSystemParameters", &GameInitializer::supportSystemParameters);
    f.Field("inGameEntitiesSystemSettings", &GameInitializer::inGameEntitiesSystemSettings);
    f.Field("currencyTrackerSystemSettings", &GameInitializer::currencyTrackerSystemSettings);
    f.Field("powerUpSystemSettings", &GameInitializer::powerUpSystemSettings);
    f.Field("reusableParticleSystemSettings", &GameInitializer::reusableParticleSystemSettings);
    f.Field("fxSystemSettings", &GameInitializer::fxSystemSettings);
    f.Field("zoneSystemSettings", &GameInitializer::zoneSystemSettings);
    f.Field("abTestSystemSettings", &GameInitializer::abTestSystemSettings);
    f.Field("abTestConfig", &GameInitializer::abTestConfig);
    f.Field("skinSystemParameters", &GameInitializer::skinSystemParameters);
    f.Field("storeParameters", &GameInitializer::storeParameters);
    f.Field("gravityChangerSystemSettings", &GameInitializer::gravityChangerSystemSettings);
    f.Field("environmentalVisualChangerSystemSettings", &GameInitializer::environmentalVisualChangerSystemSettings);
    f.Field("dailyLoginRewardSystemSettings", &GameInitializer::dailyLoginRewardSystemSettings);
    f.Field("podiumDisplaySystemSettingsHolder", &GameInitializer::podiumDisplaySystemSettingsHolder);
  }

 protected:
  void AddGameSpecificParameters(Commons::Init::SystemParameterMap& map) override;

 private:
  void OnUIInitialized();

  bool settingsValid = false;
  bool subscribed = false;
  std::unique_ptr<GameSystems> gameSystems;
  // One registry per process, whatever enables an initializer again.
  static inline bool registryCreated = false;
};

}  // namespace vantry::ProjectInitializer::Init
