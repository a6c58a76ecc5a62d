// Settings of the zone system (registry id 103): how many levels a zone lasts, the zones in the
// order they follow each other, and the bonus levels' scenery and height bands.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiAssets.h"
#include "framework/Data/ISystemParameters.h"
#include "framework/Levels/BonusLevelData.h"
#include "gameplay/Environment/EnvironmentVisualSettings.h"

namespace vantry::Game::Gameplay::Systems::Zoning {

enum class ZoneType { City = 0, Sea = 1, Forest = 2, Desert = 3 };

inline std::span<const engine::EnumName<ZoneType>> EnumNames(ZoneType) {
  static const engine::EnumName<ZoneType> names[] = {
      {ZoneType::City, "City"}, {ZoneType::Sea, "Sea"}, {ZoneType::Forest, "Forest"}, {ZoneType::Desert, "Desert"}};
  return names;
}

const char* ZoneTypeName(ZoneType type);

class ZoneData {
 public:
  ZoneType zoneType = ZoneType::City;
  std::string zoneTemplate;  // scenery template (assets/templates/<name>.json)
  engine::Sprite zoneThumbnail;
  engine::AssetRef<EnvironmentVisualChanger::EnvironmentVisualSettings> environmentVisualSettings;

  ZoneType GetZoneType() const { return zoneType; }
  const std::string& ZoneTemplate() const { return zoneTemplate; }
  const engine::Sprite& ZoneThumbnail() const { return zoneThumbnail; }
  const EnvironmentVisualChanger::EnvironmentVisualSettings* EnvironmentVisualSettings() const {
    return environmentVisualSettings.Get();
  }

  template <class F>
  static void Describe(F& f) {
    f.Field("zoneType", &ZoneData::zoneType);
    f.Field("zoneTemplate", &ZoneData::zoneTemplate);
    f.Field("zoneThumbnail", &ZoneData::zoneThumbnail);
    f.Field("environmentVisualSettings", &ZoneData::environmentVisualSettings);
  }
};

class ZoneSystemSettings : public Commons::Data::ISystemParameters {
 public:
  int zoneLevelCount = 5;
  std::vector<ZoneData> zoneDataArray;
  // The bonus levels' scenery template and height bands (shared with the rider's height changer).
  engine::AssetRef<Levels::BonusLevel::BonusLevelData> bonusLevelData;

  int ZoneLevelCount() const { return zoneLevelCount; }
  const std::vector<ZoneData>& ZoneDataArray() const { return zoneDataArray; }
  const Levels::BonusLevel::BonusLevelData* GetBonusLevelData() const { return bonusLevelData.Get(); }

  template <class F>
  static void Describe(F& f) {
    f.Field("zoneLevelCount", &ZoneSystemSettings::zoneLevelCount);
    f.Field("zoneDataArray", &ZoneSystemSettings::zoneDataArray);
    f.Field("bonusLevelData", &ZoneSystemSettings::bonusLevelData);
  }
};

}  // namespace vantry::Game::Gameplay::Systems::Zoning
