// The road of multiplier zones at the end of a level: its zones in order from start to end, its
// chest zones and the pass percentage shown beside each chest. One per level scene; its
// object's forward points along the road.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "gameplay/LevelEnd/LevelEndMultiplierZone.h"

namespace vantry::Game::Gameplay {

class LevelEndRoad : public engine::Component {
 public:
  std::vector<engine::Ref<LevelEndMultiplierZone>> multiplierZonesOrdered;
  std::vector<engine::Ref<LevelEndMultiplierZone>> chestZones;
  std::vector<float> chestZonePlayerPassPercentages;

  template <class F>
  static void Describe(F& f) {
    f.Field("multiplierZonesOrdered", &LevelEndRoad::multiplierZonesOrdered);
    f.Field("chestZones", &LevelEndRoad::chestZones);
    f.Field("chestZonePlayerPassPercentages", &LevelEndRoad::chestZonePlayerPassPercentages);
  }

  // At level load: a road that fails Validate is reported as an error naming the scene and zone.
  void OnCreated() override;

  // World position of the first zone / of the last zone.
  glm::vec3 roadStartPosition() const;
  glm::vec3 roadEndPosition() const;

  // Checks the authored road at level load: at least two zones, every zone present and longer
  // than LevelEndMultiplierZone::kMinimumLength, the first and last at different horizontal
  // places, one pass percentage per chest zone. Throws std::runtime_error naming sceneName and
  // the zone at fault.
  void Validate(const std::string& sceneName) const;
};

}  // namespace vantry::Game::Gameplay
