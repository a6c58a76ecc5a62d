// Levels come in zones of zoneLevelCount levels (City, Sea, Forest, Desert, then round again).
// Picks the zone from the level index, swaps the zone's scenery (a template kept in "Main" across
// level loads) when the zone changes or a bonus level starts or ends, applies the zone's look
// through the environment system, and tells the zone strip which zone is current and next.
// Created by the registry after EnvironmentVisualChangerSystem; main thread only.
#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/Data/ISystemParameters.h"
#include "gameplay/Systems/ZoneSystemSettings.h"

namespace vantry::Game::Gameplay::Systems::EnvironmentVisualChanger {
class EnvironmentVisualChangerSystem;
}

namespace vantry::Game::Gameplay::Systems::Zoning {

class ZoneSystem {
 public:
  // settings must be a ZoneSystemSettings (else FrameworkError, invalid cast) with a zone count
  // above 0 and at least one zone (else FrameworkError naming the setting); then Initialize.
  // environment defaults to the registry's EnvironmentVisualChangerSystem.
  static std::unique_ptr<ZoneSystem> Create(Commons::Data::ISystemParameters* settings,
                                            EnvironmentVisualChanger::EnvironmentVisualChangerSystem* environment = nullptr);
  ~ZoneSystem();

  // Subscribes to LevelEvents.OnLevelCreated and OnLevelDestroying, then sets every zone's fever
  // materials to their default colours.
  void Initialize(ZoneSystemSettings& settings);

  // Zoning off ("zoningEnabled"): the first City zone, its scenery placed once and its look on
  // every level (no City zone: FrameworkError naming zoneDataArray). Bonus level: the bonus
  // scenery. Otherwise the zone of the index, rebuilt on a zone change or after a bonus level.
  void OnLevelCreated(int levelIndex);
  void OnLevelDestroying(int levelIndex);

  // Entry of zoneDataArray for a 1-based zone number (zones repeat in list order).
  int ZoneEntryIndex(int zoneNumber) const;
  // 1-based zone number of a level index.
  int ZoneNumberOf(int levelIndex) const;

  int ZoneLevelCount() const { return settings->zoneLevelCount; }
  const engine::Sprite* GetCurrentZoneThumbnail() const { return currentZoneData ? &currentZoneData->zoneThumbnail : nullptr; }
  const engine::Sprite* GetNextZoneThumbnail() const { return nextZoneData ? &nextZoneData->zoneThumbnail : nullptr; }

  // Where the zone system reads the session's A/B switches and the current level's "isBonusLevel"
  // (by default the registry's A/B configuration and level system); tests set their own.
  struct LevelFacts {
    std::function<bool(std::string_view name, bool defaultValue)> abSwitch;
    std::function<bool()> isBonusLevel;
  };
  void SetLevelFacts(LevelFacts facts) { levelFacts = std::move(facts); }

  int CurrentZoneNumber() const { return currentZoneNumber; }
  const ZoneData* CurrentZoneData() const { return currentZoneData; }
  const ZoneData* NextZoneData() const { return nextZoneData; }
  engine::GameObject* ActiveZoneRoot() const { return activeZoneRoot.Get(); }

 private:
  ZoneSystem() = default;
  void CheckIfZoneChangeAndSpawnZone(int levelIndex);
  void PlaceScenery(const std::string& templateName);
  void ApplyCurrentLook();
  EnvironmentVisualChanger::EnvironmentVisualChangerSystem* Environment() const;
  bool Switch(std::string_view name, bool defaultValue) const;
  bool IsBonusLevel() const;

  ZoneSystemSettings* settings = nullptr;
  EnvironmentVisualChanger::EnvironmentVisualChangerSystem* environment = nullptr;
  int currentZoneNumber = 0;
  const ZoneData* currentZoneData = nullptr;
  const ZoneData* nextZoneData = nullptr;
  engine::Ref<engine::GameObject> activeZoneRoot;
  bool hasFirstLevelLoaded = false;
  bool wasPreviousLevelBonusLevel = false;
  bool subscribed = false;
  LevelFacts levelFacts;
};

}  // namespace vantry::Game::Gameplay::Systems::Zoning
