// The settings one game start-up reads, built in code for tests that run GameInitializer or the
// registry over a private assets folder. A fixture mixes this in next to GameFixture and keeps the
// member names, so each test spoils or reads the one setting it is about.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "fakes/GameplaySettings.h"
#include "framework/ABTest/PalomirTestParameters.h"
#include "framework/Gameplay/Fx/FxSystemSettings.h"
#include "framework/Gameplay/Systems/DailyLoginReward/DailyLoginRewardSystemSettings.h"
#include "framework/Init/GameInitializer.h"
#include "framework/Levels/PerSceneLevelWorldParametersWithTutorialStart.h"
#include "framework/Shop/CurrencySystemParameters.h"
#include "framework/Support/SupportSystem.h"

namespace fakes {

template <class T>
engine::AssetRef<T> Ref(std::shared_ptr<T> asset) {
  engine::AssetRef<T> ref;
  ref.asset = std::move(asset);
  return ref;
}

struct StartupSettings {
  // Level scenes by name, one essential support service by its registered type name, the packaged
  // gameplay settings copied into testAssets; no daily login unless a test sets dailySettings.
  void MakeStartupSettings(const std::filesystem::path& testAssets, std::vector<std::string> levelScenes,
                           const std::string& serviceType) {
    using namespace vantry::Commons::Levels;
    auto scenes = std::make_shared<LevelScenes>();
    scenes->names = std::move(levelScenes);
    worldParameters = std::make_shared<PerSceneLevelWorldParametersWithTutorialStart>();
    worldParameters->scenes = Ref(scenes);
    levelSettings = std::make_shared<LevelSystemParameters>();
    levelSettings->levelWorldParameters.asset = worldParameters;
    currencySettings = std::make_shared<vantry::Commons::Shop::CurrencySystemParameters>();
    supportSettings = std::make_shared<vantry::Commons::Support::SupportSystemParameters>();
    supportSettings->Record = {{serviceType, true, {}}};
    config = std::make_shared<vantry::Game::ABTest::ABTestConfig>();
    config->defaultParameters.asset = std::make_shared<vantry::Game::ABTest::PalomirTestParameters>();
    abSettings = std::make_shared<vantry::Game::ABTest::ABTestSystemSettings>();
    abSettings->abTestConfig = Ref(config);
    gameplay = GameplaySettings::Packaged(testAssets);
  }

  // Hands every setting to an initializer that is not active yet.
  void FillInitializer(vantry::ProjectInitializer::Init::GameInitializer& initializer,
                       const std::shared_ptr<vantry::Game::Gameplay::Fx::FxSystemSettings>& fxSettings) const {
    initializer.levelSystemParameters = Ref(levelSettings);
    initializer.currencySystemParameters = Ref(currencySettings);
    initializer.supportSystemParameters = Ref(supportSettings);
    initializer.inGameEntitiesSystemSettings = Ref(gameplay.inGameEntities);
    initializer.currencyTrackerSystemSettings = Ref(gameplay.currencyTracker);
    initializer.powerUpSystemSettings = Ref(gameplay.powerUps);
    initializer.reusableParticleSystemSettings = Ref(gameplay.particles);
    initializer.fxSystemSettings = Ref(fxSettings);
    initializer.abTestSystemSettings = Ref(abSettings);
    initializer.abTestConfig = Ref(config);
    if (dailySettings) initializer.dailyLoginRewardSystemSettings = Ref(dailySettings);
  }

  std::shared_ptr<vantry::Commons::Levels::PerSceneLevelWorldParametersWithTutorialStart> worldParameters;
  std::shared_ptr<vantry::Commons::Levels::LevelSystemParameters> levelSettings;
  std::shared_ptr<vantry::Commons::Shop::CurrencySystemParameters> currencySettings;
  std::shared_ptr<vantry::Commons::Support::SupportSystemParameters> supportSettings;
  std::shared_ptr<vantry::Game::ABTest::ABTestConfig> config;
  std::shared_ptr<vantry::Game::ABTest::ABTestSystemSettings> abSettings;
  std::shared_ptr<vantry::Game::Gameplay::Systems::DailyLoginReward::DailyLoginRewardSystemSettings> dailySettings;
  GameplaySettings gameplay;
};

}  // namespace fakes
