// Content of the bonus levels, read by zones and the height-based environment: the zone scenery
// template and the environment of each height band.
#pragma once
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace vantry::Game::Levels::BonusLevel {

// One height band of a bonus level.
class BonusLevelEnvironmentData {
 public:
  float maxHeight = 0.0f;
  glm::vec3 defaultGravity{0.0f, -10.0f, 0.0f};
  // Asset path of the band's environment look (its type comes with the environment visuals).
  std::string environmentVisualSettings;

  float MaxHeight() const { return maxHeight; }
  const glm::vec3& DefaultGravity() const { return defaultGravity; }
  const std::string& EnvironmentVisualSettings() const { return environmentVisualSettings; }

  template <class F>
  static void Describe(F& f) {
    f.Field("maxHeight", &BonusLevelEnvironmentData::maxHeight);
    f.Field("defaultGravity", &BonusLevelEnvironmentData::defaultGravity);
    f.Field("environmentVisualSettings", &BonusLevelEnvironmentData::environmentVisualSettings);
  }
};

class BonusLevelData {
 public:
  std::string zoneTemplate;  // template name of the bonus level's zone scenery
  std::vector<BonusLevelEnvironmentData> bonusLevelEnvironmentData;

  const std::string& ZoneTemplate() const { return zoneTemplate; }
  const std::vector<BonusLevelEnvironmentData>& BonusLevelEnvironmentDataList() const { return bonusLevelEnvironmentData; }

  template <class F>
  static void Describe(F& f) {
    f.Field("zoneTemplate", &BonusLevelData::zoneTemplate);
    f.Field("bonusLevelEnvironmentData", &BonusLevelData::bonusLevelEnvironmentData);
  }
};

}  // namespace vantry::Game::Levels::BonusLevel
