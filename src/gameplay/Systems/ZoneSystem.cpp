/*
 * Turns the level-created and level-destroying events into scenery and an environment look.
 * OnLevelDestroying records whether the outgoing level was a bonus level, and the next
 * OnLevelCreated needs that flag to decide whether scenery must be rebuilt. OnLevelCreated then
 * takes one of three paths (zoning off, bonus level, ordinary zone), and whichever path changes
 * scenery does so through PlaceScenery, which keeps a single root. The current and next zone
 * pointers point into the settings' zoneDataArray, so the settings must outlive this object and
 * the array must not be resized meanwhile.
 */
#include "gameplay/Systems/ZoneSystem.h"

#include <cmath>
#include <string>

#include "engine/assets/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/Init/GameSystems.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/Utility/FrameworkError.h"
#include "gameplay/Rails/AbSwitch.h"
#include "gameplay/Systems/EnvironmentVisualChangerSystem.h"

namespace vantry::Game::Gameplay::Systems::Zoning {

ENGINE_REGISTER_TYPE(ZoneSystemSettings, "vantry.Game.Gameplay.Systems.Zoning.ZoneSystemSettings");

namespace {

using Commons::Utility::FrameworkError;
using GameSystems = ProjectInitializer::Init::GameSystems;

// False when there is no level system or the property cannot be read; the checks run left to
// right, so the system is tested before it is used.
bool CurrentLevelIsBonus() {
  bool isBonus = false;
  return GameSystems::LevelSystem && GameSystems::LevelSystem->TryGetLevelProperty("isBonusLevel", isBonus) && isBonus;
}

}  // namespace

// The argument passed to EnumNames only selects the overload for this enum. A value outside the
// enum matches no entry and gives "?".
const char* ZoneTypeName(ZoneType type) {
  for (const auto& entry : EnumNames(type)) {
    if (entry.value == type) return entry.name;
  }
  return "?";
}

std::unique_ptr<ZoneSystem> ZoneSystem::Create(Commons::Data::ISystemParameters* settings,
                                               EnvironmentVisualChanger::EnvironmentVisualChangerSystem* environment) {
  // dynamic_cast gives null both for null settings and for another type, so one test covers both
  // and only the message tells them apart.
  auto* typed = dynamic_cast<ZoneSystemSettings*>(settings);
  if (typed == nullptr) {
    throw FrameworkError(FrameworkError::Kind::InvalidCast,
                         settings == nullptr ? "ZoneSystem: no settings (id 103)"
                                             : "ZoneSystem: the settings (id 103) are not ZoneSystemSettings",
                         "settings");
  }
  // ZoneNumberOf divides by this count, so zero must be rejected here.
  if (typed->zoneLevelCount <= 0) {
    throw FrameworkError(FrameworkError::Kind::Application,
                         "ZoneSystemSettings: zoneLevelCount must be at least 1, got " +
                             std::to_string(typed->zoneLevelCount),
                         "zoneLevelCount");
  }
  // ZoneEntryIndex takes a remainder by the array's size, which an empty array would make zero.
  if (typed->zoneDataArray.empty()) {
    throw FrameworkError(FrameworkError::Kind::Application, "ZoneSystemSettings: zoneDataArray holds no zone",
                         "zoneDataArray");
  }
  for (size_t i = 0; i < typed->zoneDataArray.size(); ++i) {
    if (!typed->zoneDataArray[i].environmentVisualSettings) {
      throw FrameworkError(FrameworkError::Kind::Application,
                           "ZoneSystemSettings: zoneDataArray[" + std::to_string(i) + "] has no environmentVisualSettings",
                           "zoneDataArray");
    }
  }
  std::unique_ptr<ZoneSystem> system(new ZoneSystem());
  // Set before Initialize, which already uses Environment() to reset the colours.
  system->environment = environment;
  system->Initialize(*typed);
  return system;
}

ZoneSystem::~ZoneSystem() {
  // Nothing to undo when Initialize never ran.
  if (!subscribed) return;
  Commons::Levels::LevelEvents::OnLevelCreated.Unsubscribe<&ZoneSystem::OnLevelCreated>(this);
  Commons::Levels::LevelEvents::OnLevelDestroying.Unsubscribe<&ZoneSystem::OnLevelDestroying>(this);
}

void ZoneSystem::Initialize(ZoneSystemSettings& systemSettings) {
  settings = &systemSettings;
  Commons::Levels::LevelEvents::OnLevelCreated.Subscribe<&ZoneSystem::OnLevelCreated>(this);
  Commons::Levels::LevelEvents::OnLevelDestroying.Subscribe<&ZoneSystem::OnLevelDestroying>(this);
  subscribed = true;
  if (auto* env = Environment()) {
    for (const ZoneData& zone : settings->zoneDataArray) {
      if (zone.EnvironmentVisualSettings() != nullptr) env->ResetEnvironmentColorsToDefault(*zone.EnvironmentVisualSettings());
    }
  }
}

// The system given to Create wins; otherwise the registry is asked on each call. The result can be
// null, so callers check it.
EnvironmentVisualChanger::EnvironmentVisualChangerSystem* ZoneSystem::Environment() const {
  if (environment != nullptr) return environment;
  return GameSystems::EnvironmentVisualChangerSystem.get();
}

bool ZoneSystem::Switch(std::string_view name, bool defaultValue) const {
  return levelFacts.abSwitch ? levelFacts.abSwitch(name, defaultValue) : AbSwitch(name, defaultValue);
}

bool ZoneSystem::IsBonusLevel() const {
  return levelFacts.isBonusLevel ? levelFacts.isBonusLevel() : CurrentLevelIsBonus();
}

int ZoneSystem::ZoneNumberOf(int levelIndex) const {
  // With 5 levels per zone, levels 0 to 4 give zone 1 and level 5 gives 5 / 5 + 1 = 2. The floor
  // rounds down for negatives too: level -1 gives -1 + 1 = 0.
  return static_cast<int>(std::floor(static_cast<float>(levelIndex) / static_cast<float>(settings->zoneLevelCount))) + 1;
}

int ZoneSystem::ZoneEntryIndex(int zoneNumber) const {
  const int count = static_cast<int>(settings->zoneDataArray.size());
  const int entry = (zoneNumber - 1) % count;
  // C++ remainders keep the sign of the dividend. With 4 entries, zone 5 gives 4 % 4 = 0, while
  // zone 0 gives -1, which becomes 3.
  return entry < 0 ? entry + count : entry;
}

void ZoneSystem::OnLevelDestroying(int /*levelIndex*/) {
  // Read while the outgoing level's properties are still the ones wanted; by OnLevelCreated the
  // question is about the new level.
  wasPreviousLevelBonusLevel = Switch("bonusLevelsEnabled", false) && IsBonusLevel();
}

void ZoneSystem::OnLevelCreated(int levelIndex) {
  if (!Switch("zoningEnabled", true)) {
    // Only the first level looks up the City zone and places scenery; later levels keep both and
    // just reapply the look.
    if (!hasFirstLevelLoaded) {
      const ZoneData* city = nullptr;
      for (const ZoneData& zone : settings->zoneDataArray) {
        if (zone.zoneType == ZoneType::City) {
          city = &zone;
          break;
        }
      }
      if (city == nullptr) {
        throw FrameworkError(FrameworkError::Kind::Application,
                             "ZoneSystemSettings: zoning is off and zoneDataArray holds no City zone", "zoneDataArray");
      }
      currentZoneData = city;
      nextZoneData = city;
      PlaceScenery(city->zoneTemplate);
      engine::Trace::Line("zone", std::string("City (zoning off) level ") + std::to_string(levelIndex));
    }
    ApplyCurrentLook();
    hasFirstLevelLoaded = true;
    return;
  }

  if (Switch("bonusLevelsEnabled", false) && IsBonusLevel()) {
    // A session that opens on a bonus level has no zone yet, so the zone is set here to give the
    // thumbnails something to show. Its scenery is not placed.
    if (!hasFirstLevelLoaded) {
      currentZoneNumber = ZoneNumberOf(levelIndex);
      currentZoneData = &settings->zoneDataArray[ZoneEntryIndex(currentZoneNumber)];
      nextZoneData = &settings->zoneDataArray[ZoneEntryIndex(currentZoneNumber + 1)];
    }
    // Two bonus levels in a row share the scenery that the first one placed.
    if (wasPreviousLevelBonusLevel) return;
    // Without bonus data the empty name makes PlaceScenery remove the old scenery and put nothing
    // in its place.
    PlaceScenery(settings->bonusLevelData ? settings->bonusLevelData->zoneTemplate : std::string());
    engine::Trace::Line("zone", "bonus level " + std::to_string(levelIndex));
    hasFirstLevelLoaded = true;
    return;
  }

  CheckIfZoneChangeAndSpawnZone(levelIndex);
  hasFirstLevelLoaded = true;
}

void ZoneSystem::CheckIfZoneChangeAndSpawnZone(int levelIndex) {
  const int zoneNumber = ZoneNumberOf(levelIndex);
  // currentZoneNumber starts at 0, so level 0, in zone 1, counts as a change and gets its scenery.
  // After a bonus level the number may be unchanged, yet the bonus scenery still has to be
  // replaced.
  if (zoneNumber != currentZoneNumber || wasPreviousLevelBonusLevel) {
    currentZoneData = &settings->zoneDataArray[ZoneEntryIndex(zoneNumber)];
    nextZoneData = &settings->zoneDataArray[ZoneEntryIndex(zoneNumber + 1)];
    PlaceScenery(currentZoneData->zoneTemplate);
    engine::Trace::Line("zone", std::string(ZoneTypeName(currentZoneData->zoneType)) + " zone " +
                                    std::to_string(zoneNumber) + " level " + std::to_string(levelIndex) + " next " +
                                    ZoneTypeName(nextZoneData->zoneType));
  }
  currentZoneNumber = zoneNumber;
  // Runs on every ordinary level, not just on a zone change.
  ApplyCurrentLook();
}

void ZoneSystem::PlaceScenery(const std::string& templateName) {
  if (engine::GameObject* old = activeZoneRoot.Get()) engine::Destroy(old);
  // Cleared before the early returns, so an empty name or a failed instantiation leaves no root
  // recorded.
  activeZoneRoot = nullptr;
  if (templateName.empty()) return;
  engine::GameObject* root = engine::InstantiateTemplate(templateName);
  if (root == nullptr) return;
  // World origin with the identity rotation; glm::quat takes w first.
  root->GetTransform().SetPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  engine::SceneManager::MoveToScene(*root, "Main");
  activeZoneRoot = root;
}

void ZoneSystem::ApplyCurrentLook() {
  auto* env = Environment();
  if (env == nullptr || currentZoneData == nullptr) return;
  env->SetEnvironmentVisualSettingsInstant(currentZoneData->environmentVisualSettings.asset);
}

}  // namespace vantry::Game::Gameplay::Systems::Zoning
