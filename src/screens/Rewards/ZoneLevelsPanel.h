// The strip of the current zone's levels on the success screen: passed, current and upcoming
// cells with their numbers, a mark on upcoming bonus levels, the zone's and the next zone's
// thumbnails and a progress line up to the current cell. Switched by "zoningEnabled".
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/Rewards/ZoneLevelElement.h"

namespace vantry::Game::UI {

class ZoneLevelsPanel : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("zoneLevelElementsLayout", &ZoneLevelsPanel::zoneLevelElementsLayout);
    f.Field("zoneLevelElementTemplate", &ZoneLevelsPanel::zoneLevelElementTemplate);
    f.Field("currentZoneImg", &ZoneLevelsPanel::currentZoneImg);
    f.Field("nextZoneImg", &ZoneLevelsPanel::nextZoneImg);
    f.Field("zoneElementWidth", &ZoneLevelsPanel::zoneElementWidth);
    f.Field("zoneElementSpacing", &ZoneLevelsPanel::zoneElementSpacing);
    f.Field("zoneThumbnailWidth", &ZoneLevelsPanel::zoneThumbnailWidth);
    f.Field("zoneThumbnailSpacing", &ZoneLevelsPanel::zoneThumbnailSpacing);
    f.Field("bonusLevelOverlayIcon", &ZoneLevelsPanel::bonusLevelOverlayIcon);
    f.Field("zoneLineRoot", &ZoneLevelsPanel::zoneLineRoot);
    f.Field("zoneLineFillImg", &ZoneLevelsPanel::zoneLineFillImg);
    f.Field("myRectTransform", &ZoneLevelsPanel::myRectTransform);
  }

  // Lays the strip out for the finished level's index (hides it without zoning).
  void PrepareForLevel(int currentLevelIndex);
  bool CheckIfBonusLevel(int levelIndex) const;

  // The strip's width for n cells.
  float StripWidth(int n) const;
  // What the cell at j shows for a finished level index, n cells a zone.
  struct CellPlan {
    int levelNumber;
    ZoneLevelElement::LevelState state;
    bool overlay;
  };
  static CellPlan PlanCell(int currentLevelIndex, int j, int n, bool bonusLevelsEnabled, int firstBonusLevelIndex,
                           int bonusLevelInterval);
  // The line's fill for the current cell at anchored x on a line w wide with x scale s.
  static float LineFill(float x, float w, float s);

  const std::vector<engine::Ref<ZoneLevelElement>>& Elements() const { return zoneLevelElements; }

  std::string zoneLevelElementTemplate = "ZoneLevelElement";
  float zoneElementWidth = 80.0f;
  float zoneElementSpacing = 10.0f;
  float zoneThumbnailWidth = 107.0f;
  float zoneThumbnailSpacing = 15.0f;

 private:
  void Initialize();
  engine::Routine FillLineAfterLayout(int cell);

  engine::Ref<engine::RectTransform> zoneLevelElementsLayout;
  engine::Ref<engine::Image> currentZoneImg;
  engine::Ref<engine::Image> nextZoneImg;
  engine::Sprite bonusLevelOverlayIcon;
  engine::Ref<engine::RectTransform> zoneLineRoot;
  engine::Ref<engine::Image> zoneLineFillImg;
  engine::Ref<engine::RectTransform> myRectTransform;
  bool hasInitialized = false;
  std::vector<engine::Ref<ZoneLevelElement>> zoneLevelElements;
  int zoneLevelCount = 0;
  bool bonusLevelsEnabled = false;
  int firstBonusLevelIndex = 0;
  int bonusLevelInterval = 0;
  engine::RoutineHandle lineFillRoutine;
};

}  // namespace vantry::Game::UI
