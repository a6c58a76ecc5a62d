// The settings of the level-end road's layout and the layout itself: zone lengths with their
// random factor (never below the minimum), the multiplier rising zone by zone, colours from the
// gradient, high- and low-multiplier zones at random spacing, and chests with low zones beside
// them. Used when levels are authored (tools/levelgen); at run time only the zones it laid out
// are read.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "gameplay/LevelEnd/MultiplierZoneType.h"

namespace vantry::Game::Gameplay {

class LevelEndRoadGenerator : public engine::Component {
 public:
  static constexpr const char* levelEndRoadTag = "LevelEndRoad";

  // One key of the zone colour gradient (time 0..1).
  struct ColorKey {
    float time = 0.0f;
    glm::vec4 color{1.0f};
    template <class F>
    static void Describe(F& f) {
      f.Field("time", &ColorKey::time);
      f.Field("color", &ColorKey::color);
    }
  };

  struct HighMultiplierZoneSettings {
    int highMultiplierSpawnIntervalMin = 20;
    int highMultiplierSpawnIntervalMax = 25;
    int highMultiplierEffector = 2;
    int highMultiplierIncrement = 50;
    float highMultiplierLength = 7.0f;
    glm::vec4 highMultiplierBaseColor{0, 1, 0, 1};
    template <class F>
    static void Describe(F& f) {
      f.Field("highMultiplierSpawnIntervalMin", &HighMultiplierZoneSettings::highMultiplierSpawnIntervalMin);
      f.Field("highMultiplierSpawnIntervalMax", &HighMultiplierZoneSettings::highMultiplierSpawnIntervalMax);
      f.Field("highMultiplierEffector", &HighMultiplierZoneSettings::highMultiplierEffector);
      f.Field("highMultiplierIncrement", &HighMultiplierZoneSettings::highMultiplierIncrement);
      f.Field("highMultiplierLength", &HighMultiplierZoneSettings::highMultiplierLength);
      f.Field("highMultiplierBaseColor", &HighMultiplierZoneSettings::highMultiplierBaseColor);
    }
  };

  struct LowMultiplierZoneSettings {
    int lowMultiplierValue = 1;
    int lowMultiplierSpawnIntervalMin = 20;
    int lowMultiplierSpawnIntervalMax = 25;
    float lowMultiplierDefaultZoneLength = 20.0f;
    glm::vec4 lowMultiplierBaseColor{0.5f, 0.5f, 0.5f, 1};
    template <class F>
    static void Describe(F& f) {
      f.Field("lowMultiplierValue", &LowMultiplierZoneSettings::lowMultiplierValue);
      f.Field("lowMultiplierSpawnIntervalMin", &LowMultiplierZoneSettings::lowMultiplierSpawnIntervalMin);
      f.Field("lowMultiplierSpawnIntervalMax", &LowMultiplierZoneSettings::lowMultiplierSpawnIntervalMax);
      f.Field("lowMultiplierDefaultZoneLength", &LowMultiplierZoneSettings::lowMultiplierDefaultZoneLength);
      f.Field("lowMultiplierBaseColor", &LowMultiplierZoneSettings::lowMultiplierBaseColor);
    }
  };

  struct ChestData {
    int chestSpawnPlacement = 0;  // index of the chest zone on the road
    int chestZoneMultiplier = 0;
    float chestZoneLength = 7.0f;
    glm::vec4 chestZoneColor{0, 1, 0, 1};
    float playerPassPercentage = 0.0f;
    bool spawnLowMultiplierZonesAdjacentToChest = true;
    template <class F>
    static void Describe(F& f) {
      f.Field("chestSpawnPlacement", &ChestData::chestSpawnPlacement);
      f.Field("chestZoneMultiplier", &ChestData::chestZoneMultiplier);
      f.Field("chestZoneLength", &ChestData::chestZoneLength);
      f.Field("chestZoneColor", &ChestData::chestZoneColor);
      f.Field("playerPassPercentage", &ChestData::playerPassPercentage);
      f.Field("spawnLowMultiplierZonesAdjacentToChest", &ChestData::spawnLowMultiplierZonesAdjacentToChest);
    }
  };

  struct ChestZoneSettings {
    std::vector<ChestData> chestDataArray;
    int adjacentLowMultiplierValue = 1;
    float adjacentLowMultiplierZoneLength = 10.0f;
    glm::vec4 adjacentLowMultiplierBaseColor{0.5f, 0.5f, 0.5f, 1};
    template <class F>
    static void Describe(F& f) {
      f.Field("chestDataArray", &ChestZoneSettings::chestDataArray);
      f.Field("adjacentLowMultiplierValue", &ChestZoneSettings::adjacentLowMultiplierValue);
      f.Field("adjacentLowMultiplierZoneLength", &ChestZoneSettings::adjacentLowMultiplierZoneLength);
      f.Field("adjacentLowMultiplierBaseColor", &ChestZoneSettings::adjacentLowMultiplierBaseColor);
    }
  };

  struct Settings {
    int totalMultiplierZoneCount = 250;
    float defaultZoneLength = 10.0f;
    float multiplierZoneLengthRandomEffectorMax = 0.6f;
    int firstMultiplierValue = 1;
    int multiplierIncreasePerZone = 1;
    float minLengthMultiplierZone = 7.0f;
    std::vector<ColorKey> zoneColorGradient;
    float zoneColorSelectionInterval = 0.01f;
    HighMultiplierZoneSettings highMultiplierZoneSettings;
    LowMultiplierZoneSettings lowMultiplierZoneSettings;
    ChestZoneSettings chestZoneSettings;
    template <class F>
    static void Describe(F& f) {
      f.Field("totalMultiplierZoneCount", &Settings::totalMultiplierZoneCount);
      f.Field("defaultZoneLength", &Settings::defaultZoneLength);
      f.Field("multiplierZoneLengthRandomEffectorMax", &Settings::multiplierZoneLengthRandomEffectorMax);
      f.Field("firstMultiplierValue", &Settings::firstMultiplierValue);
      f.Field("multiplierIncreasePerZone", &Settings::multiplierIncreasePerZone);
      f.Field("minLengthMultiplierZone", &Settings::minLengthMultiplierZone);
      f.Field("zoneColorGradient", &Settings::zoneColorGradient);
      f.Field("zoneColorSelectionInterval", &Settings::zoneColorSelectionInterval);
      f.Field("highMultiplierZoneSettings", &Settings::highMultiplierZoneSettings);
      f.Field("lowMultiplierZoneSettings", &Settings::lowMultiplierZoneSettings);
      f.Field("chestZoneSettings", &Settings::chestZoneSettings);
    }
  };

  // One zone of a laid-out road; offset is the distance from the road start to the zone centre.
  struct ZoneLayout {
    float offset = 0.0f;
    float length = 0.0f;
    int multiplierValue = 1;
    glm::vec4 color{1.0f};
    MultiplierZoneType type = MultiplierZoneType::Normal;
    float passPercentage = 0.0f;  // chest zones only
  };

  // The minimum any zone's length is raised to: minLengthMultiplierZone, and always longer than
  // LevelEndMultiplierZone::kMinimumLength.
  static float MinimumZoneLength(const Settings& settings);
  // Lays the road out; the same settings and seed give the same road. Throws
  // std::invalid_argument naming the field for settings that cannot make a road (fewer than two
  // zones, non-positive lengths, spacing min above max, a chest placement outside the road).
  static std::vector<ZoneLayout> Layout(const Settings& settings, std::uint32_t seed);
  // The gradient's colour at time t (clamped to 0..1); white without keys.
  static glm::vec4 EvaluateGradient(const std::vector<ColorKey>& gradient, float t);

  std::string multiplierZoneTemplate;
  Settings settings;

  template <class F>
  static void Describe(F& f) {
    f.Field("multiplierZoneTemplate", &LevelEndRoadGenerator::multiplierZoneTemplate);
    f.Field("settings", &LevelEndRoadGenerator::settings);
  }
};

}  // namespace vantry::Game::Gameplay
