// The packaged settings of the gameplay systems the registry creates (in-game entities 2, level
// coin tracker 100, power-ups 101, reusable particles 102) and the packaged layer table, for tests that build a
// registry in a private assets folder: the files the systems open later (the effect templates
// with their materials and sprite) are copied there.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "PalomirBuildInfo.h"
#include "engine/assets/Assets.h"
#include "engine/physics/Physics.h"
#include "gameplay/Systems/CurrencyTrackerSystemSettings.h"
#include "gameplay/Systems/InGameEntitiesSystemSettings.h"
#include "gameplay/Systems/PowerUpSystemSettings.h"
#include "gameplay/Systems/ReusableParticleSystemSettings.h"

namespace fakes {

struct GameplaySettings {
  std::shared_ptr<vantry::Game::Gameplay::Systems::InGameEntitiesSystemSettings> inGameEntities;
  std::shared_ptr<vantry::Game::Gameplay::Systems::CurrencyTrackerSystemSettings> currencyTracker =
      std::make_shared<vantry::Game::Gameplay::Systems::CurrencyTrackerSystemSettings>();
  std::shared_ptr<vantry::Game::Gameplay::Systems::PowerUpSystemSettings> powerUps;
  std::shared_ptr<vantry::Game::Gameplay::Systems::ReusableParticleSystemSettings> particles;

  // Reads the packaged files while the assets root points at the package, then sets the root back
  // to testAssets; names the physics layers as the game does.
  static GameplaySettings Packaged(const std::filesystem::path& testAssets) {
    namespace fs = std::filesystem;
    const fs::path package = PALOMIR_ASSETS_DIR;
    for (const char* file : {"settings/PhysicsLayers.json", "templates/CoinCollectionVfx.json",
                             "templates/LevelEndZoneGlowVfx.json", "materials/CoinSparkle.json",
                             "materials/ZoneGlow.json", "sprites/soft_dot.png"}) {
      fs::create_directories((testAssets / file).parent_path());
      fs::copy_file(package / file, testAssets / file, fs::copy_options::overwrite_existing);
    }
    GameplaySettings s;
    engine::Assets::SetRoot(package);
    using namespace vantry::Game::Gameplay::Systems;
    s.inGameEntities = std::make_shared<InGameEntitiesSystemSettings>(
        *engine::Assets::LoadSettings<InGameEntitiesSystemSettings>("settings/InGameEntitiesSystemSettings"));
    s.powerUps = std::make_shared<PowerUpSystemSettings>(
        *engine::Assets::LoadSettings<PowerUpSystemSettings>("settings/PowerUpSystemSettings"));
    s.particles = std::make_shared<ReusableParticleSystemSettings>(
        *engine::Assets::LoadSettings<ReusableParticleSystemSettings>("settings/ReusableParticleSystemSettings"));
    engine::Assets::ClearCache();
    engine::Assets::SetRoot(testAssets);
    engine::Physics::LoadLayerSettings();
    return s;
  }
};

}  // namespace fakes
