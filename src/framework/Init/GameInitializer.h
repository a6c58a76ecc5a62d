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

namespace vantry::ProjectInitializer::Init {

class GameInitializer : public Commons::Init::BaseGameInitializer {
 public:
  engine::AssetRef<Commons::Support::SupportSystemParameters> supportSystemParameters;
  // The settings of later subsystems join here as they are built, in this order:
  // inGameEntitiesSystemSettings (2), currencyTrackerSystemSettings (100), powerUpSystemSettings
  // (101), reusableParticleSystemSettings (102).
  engine::AssetRef<Game::Gameplay::Fx::FxSystemSettings> fxSystemSettings;
  // Then zoneSystemSettings (103).
  engine::AssetRef<Game::ABTest::ABTestSystemSettings> abTestSystemSettings;
  // Must be the very object that abTestSystemSettings and the level-scene lists refer to.
  engine::AssetRef<Game::ABTest::ABTestConfig> abTestConfig;
  // Then skinSystemParameters (2001), storeParameters (2002), gravityChangerSystemSettings (105),
  // environmentalVisualChangerSystemSettings (107).
  engine::AssetRef<Game::Gameplay::Systems::DailyLoginReward::DailyLoginRewardSystemSettings>
      dailyLoginRewardSystemSettings;
  // Then podiumDisplaySystemSettingsHolder (2003).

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
    f.Field("fxSystemSettings", &GameInitializer::fxSystemSettings);
    f.Field("abTestSystemSettings", &GameInitializer::abTestSystemSettings);
    f.Field("abTestConfig", &GameInitializer::abTestConfig);
    f.Field("dailyLoginRewardSystemSettings", &GameInitializer::dailyLoginRewardSystemSettings);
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
