/*
 * Checks an authored level-end road when its component is created, and answers where the road
 * starts and ends. OnCreated runs Validate and turns its exception into a log line. The two
 * position methods read the first and last zones; Validate calls them for its length test only
 * after it has made sure that those zones exist.
 */
#include "gameplay/LevelEnd/LevelEndRoad.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"

namespace vantry::Game::Gameplay {

ENGINE_REGISTER_COMPONENT(LevelEndRoad, "vantry.Game.Gameplay.LevelEndRoad");

namespace {

// A missing zone yields the world origin, so a result of (0, 0, 0) does not prove that a zone
// stands there.
glm::vec3 ZonePosition(const engine::Ref<LevelEndMultiplierZone>& zone) {
  const LevelEndMultiplierZone* z = zone.Get();
  return z != nullptr ? z->GetTransform().Position() : glm::vec3(0.0f);
}

}  // namespace

void LevelEndRoad::OnCreated() {
  try {
    const engine::Scene* scene = GetGameObject().GetScene();
    Validate(scene != nullptr ? scene->Name() : std::string("?"));
  } catch (const std::runtime_error& e) {
    engine::Log::Error(std::string("[LevelEndRoad] ") + e.what());
  }
}

glm::vec3 LevelEndRoad::roadStartPosition() const {
  return multiplierZonesOrdered.empty() ? GetTransform().Position() : ZonePosition(multiplierZonesOrdered.front());
}

glm::vec3 LevelEndRoad::roadEndPosition() const {
  return multiplierZonesOrdered.empty() ? GetTransform().Position() : ZonePosition(multiplierZonesOrdered.back());
}

void LevelEndRoad::Validate(const std::string& sceneName) const {
  const std::string where = sceneName + ": LevelEndRoad '" + GetGameObject().Name() + "'";
  // Tested first because front() and back() below need a list that is not empty.
  if (multiplierZonesOrdered.size() < 2) {
    throw std::runtime_error(where + ": multiplierZonesOrdered needs at least two zones, has " +
                             std::to_string(multiplierZonesOrdered.size()));
  }
  for (std::size_t i = 0; i < multiplierZonesOrdered.size(); ++i) {
    const LevelEndMultiplierZone* zone = multiplierZonesOrdered[i].Get();
    if (zone == nullptr) throw std::runtime_error(where + ": multiplierZonesOrdered[" + std::to_string(i) + "] is missing");
    const float length = zone->Length();
    // Written as a negated "greater than" so that a NaN length fails too, as does a length equal
    // to the minimum.
    if (!(length > LevelEndMultiplierZone::kMinimumLength)) {
      throw std::runtime_error(where + ": zone '" + zone->GetGameObject().Name() + "' (multiplierZonesOrdered[" +
                               std::to_string(i) + "]) is " + std::to_string(length) +
                               " long; a zone must be longer than 3");
    }
  }
  const glm::vec3 start = roadStartPosition();
  const glm::vec3 end = roadEndPosition();
  // Height is left out: zones at (0, 0, 0) and (0, 5, 0) count as one place.
  if (std::hypot(end.x - start.x, end.z - start.z) <= 1e-3f) {
    throw std::runtime_error(where + ": the first zone '" + multiplierZonesOrdered.front()->GetGameObject().Name() +
                             "' and the last zone '" + multiplierZonesOrdered.back()->GetGameObject().Name() +
                             "' share one place (the road has no length)");
  }
  if (chestZones.size() != chestZonePlayerPassPercentages.size()) {
    throw std::runtime_error(where + ": " + std::to_string(chestZones.size()) + " chest zones but " +
                             std::to_string(chestZonePlayerPassPercentages.size()) + " pass percentages");
  }
  // Chest zones are tested for presence only; having none at all is valid.
  for (std::size_t i = 0; i < chestZones.size(); ++i) {
    if (chestZones[i].Get() == nullptr) throw std::runtime_error(where + ": chestZones[" + std::to_string(i) + "] is missing");
  }
}

}  // namespace vantry::Game::Gameplay
