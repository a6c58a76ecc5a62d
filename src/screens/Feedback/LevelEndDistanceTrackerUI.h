// The level-end distance tracker: a bar that fills as the rider runs down the level-end road, with
// a marker for each chest zone at its place along the road. It shows once the rider reaches the
// level end, and never on a level without a road (a bonus level).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/Feedback/ChestIcon.h"

namespace vantry::Game::Gameplay {
class LevelEndRoad;
}

namespace vantry::Game::UI {

class LevelEndDistanceTrackerUI : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("fillImage", &LevelEndDistanceTrackerUI::fillImage);
    f.Field("chestIconRoot", &LevelEndDistanceTrackerUI::chestIconRoot);
    f.Field("bottom", &LevelEndDistanceTrackerUI::bottom);
    f.Field("top", &LevelEndDistanceTrackerUI::top);
    f.Field("chestIconTemplate", &LevelEndDistanceTrackerUI::chestIconTemplate);
    f.Field("chestIconOffset", &LevelEndDistanceTrackerUI::chestIconOffset);
  }

  void Initialize();
  // Hidden; with the tracker switched on and the level's road found: fill 0 and the chest
  // markers rebuilt. Without a road the tracker stays hidden for the level.
  void PrepareForLevel();
  void OnDestroyed() override;

  // Where a chest zone's marker goes along the road: its horizontal distance from the start over
  // the road's horizontal length, at most 1; none for a road without horizontal length.
  static std::optional<float> RoadFraction(const glm::vec3& roadStart, const glm::vec3& roadEnd, const glm::vec3& zone);
  // The marker's anchored y for fraction t, kept inside the tracker by half its height (a marker
  // taller than the tracker has its lower edge on the tracker's bottom).
  static float MarkerY(float t, float bottomY, float topY, float markerHeight);

  const std::vector<engine::Ref<ChestIcon>>& ChestIcons() const { return chestIcons; }
  bool IsShowingForLevel() const { return hasRoad; }

  engine::Ref<engine::Image> fillImage;
  engine::Ref<engine::RectTransform> chestIconRoot;
  engine::Ref<engine::RectTransform> bottom;
  engine::Ref<engine::RectTransform> top;
  std::string chestIconTemplate = "ChestIcon";
  glm::vec2 chestIconOffset{0.0f};

 private:
  void OnDistancePercentUpdated(float distancePercent);
  void OnPlayerTriggeredLevelEndInitiator();
  void SetUpMarkers(const Gameplay::LevelEndRoad& road);
  void ClearMarkers();
  bool TrackerEnabled() const;

  engine::Ref<Gameplay::LevelEndRoad> levelEndRoad;
  float topPositionY = 0.0f;
  float bottomPositionY = 0.0f;
  std::vector<engine::Ref<ChestIcon>> chestIcons;
  bool hasRoad = false;
  bool isInitialized = false;
};

}  // namespace vantry::Game::UI
