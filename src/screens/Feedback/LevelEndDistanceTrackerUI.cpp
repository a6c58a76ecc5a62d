/*
 * Shows progress along the level-end road as a filling bar with a marker for each chest zone.
 * Initialize subscribes to the events and reads the bar's two end positions, which marker
 * placement needs, so it must run before PrepareForLevel. PrepareForLevel hides the object, looks
 * for the road and rebuilds the markers; the level-end trigger then shows the object if a road was
 * found. Distance updates drive the fill separately from the markers.
 */
#include "screens/Feedback/LevelEndDistanceTrackerUI.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Init/GameSystems.h"
#include "framework/Levels/LevelSystem.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "gameplay/LevelEnd/LevelEndMultiplierZone.h"
#include "gameplay/LevelEnd/LevelEndRoad.h"
#include "screens/Results/LevelResultSeams.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::LevelEndDistanceTrackerUI, "vantry.Game.UI.LevelEndDistanceTrackerUI");

namespace vantry::Game::UI {

namespace {
constexpr const char* kTrackerEnabled = "levelEndDistanceTrackerEnabled";

// Height is left out, so a slope does not lengthen the road and a raised zone keeps its place
// along it.
float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) { return std::hypot(b.x - a.x, b.z - a.z); }

bool IsBonusLevel() {
  using ProjectInitializer::Init::GameSystems;
  // Stays false when there is no level system, so the level is then treated as an ordinary one.
  bool isBonusLevel = false;
  if (GameSystems::LevelSystem) GameSystems::LevelSystem->TryGetLevelProperty("isBonusLevel", isBonusLevel);
  return isBonusLevel;
}
}  // namespace

std::optional<float> LevelEndDistanceTrackerUI::RoadFraction(const glm::vec3& roadStart, const glm::vec3& roadEnd,
                                                             const glm::vec3& zone) {
  const float length = HorizontalDistance(roadStart, roadEnd);
  // Written as a negated test so that a NaN length is turned away along with zero, before the
  // division.
  if (!(length > 0.0f)) return std::nullopt;
  // For a road from (0, 0, 0) to (0, -5, 100), a zone at (30, 2, 40) is 50 away over a length of
  // 100, giving 0.5. A zone beyond the road's length is held at 1.
  return std::min(HorizontalDistance(roadStart, zone) / length, 1.0f);
}

float LevelEndDistanceTrackerUI::MarkerY(float t, float bottomY, float topY, float markerHeight) {
  const float y = bottomY + t * (topY - bottomY);
  // With the bottom at 0, the top at 200 and a height of 40, t = 0.95 gives 190, which is held to
  // 180. The lower bound is applied last, so it wins when the marker is too tall for both: a
  // height of 300 gives 150.
  return std::max(std::min(y, topY - markerHeight / 2.0f), bottomY + markerHeight / 2.0f);
}

bool LevelEndDistanceTrackerUI::TrackerEnabled() const { return LevelResults::AbSwitch(kTrackerEnabled); }

void LevelEndDistanceTrackerUI::Initialize() {
  if (!isInitialized) {
    isInitialized = true;
    UIEvents::OnPlayerLevelEndDistancePercentUpdated.Subscribe<&LevelEndDistanceTrackerUI::OnDistancePercentUpdated>(this);
    Gameplay::GameplayEvents::OnPlayerTriggeredLevelEndInitiator.Subscribe<&LevelEndDistanceTrackerUI::OnPlayerTriggeredLevelEndInitiator>(this);
  }
  // Read on every call, outside the subscription guard, so calling Initialize again picks up a
  // changed layout.
  if (engine::RectTransform* t = top.Get()) topPositionY = t->anchoredPosition.y;
  if (engine::RectTransform* b = bottom.Get()) bottomPositionY = b->anchoredPosition.y;
}

void LevelEndDistanceTrackerUI::OnDestroyed() {
  if (!isInitialized) return;
  isInitialized = false;
  UIEvents::OnPlayerLevelEndDistancePercentUpdated.Unsubscribe<&LevelEndDistanceTrackerUI::OnDistancePercentUpdated>(this);
  Gameplay::GameplayEvents::OnPlayerTriggeredLevelEndInitiator.Unsubscribe<&LevelEndDistanceTrackerUI::OnPlayerTriggeredLevelEndInitiator>(this);
}

void LevelEndDistanceTrackerUI::OnDistancePercentUpdated(float distancePercent) {
  // Passed on unscaled, and whether or not the tracker is showing.
  if (engine::Image* fill = fillImage.Get()) fill->SetFillAmount(distancePercent);
}

void LevelEndDistanceTrackerUI::OnPlayerTriggeredLevelEndInitiator() {
  // The event has to reach this handler while the object is inactive, since this is where it is
  // made active again. hasRoad keeps it hidden on levels without a road.
  if (hasRoad && TrackerEnabled()) GetGameObject().SetActive(true);
}

void LevelEndDistanceTrackerUI::PrepareForLevel() {
  GetGameObject().SetActive(false);
  hasRoad = false;
  if (!TrackerEnabled()) return;
  // On a bonus level the search is skipped, so a road present in the scene would not bring the
  // tracker up.
  Gameplay::LevelEndRoad* road = IsBonusLevel() ? nullptr : engine::FindFirstObjectOfType<Gameplay::LevelEndRoad>();
  levelEndRoad.Reset(road);
  if (engine::Image* fill = fillImage.Get()) fill->SetFillAmount(0.0f);
  // Done before the road check, so a level without a road does not keep the markers of the level
  // before.
  ClearMarkers();
  if (road == nullptr) return;
  hasRoad = true;
  SetUpMarkers(*road);
}

void LevelEndDistanceTrackerUI::ClearMarkers() {
  for (const engine::Ref<ChestIcon>& icon : chestIcons) {
    // Destroys the marker's whole object, not just the component. A reference whose marker is
    // already gone yields null and is skipped.
    if (ChestIcon* marker = icon.Get()) engine::Destroy(&marker->GetGameObject());
  }
  chestIcons.clear();
}

void LevelEndDistanceTrackerUI::SetUpMarkers(const Gameplay::LevelEndRoad& road) {
  if (road.chestZones.empty() || chestIconRoot.Get() == nullptr) return;
  const glm::vec3 start = road.roadStartPosition();
  const glm::vec3 end = road.roadEndPosition();
  // The index also selects the pass percentage, so a null zone is skipped without shifting the
  // percentages of the zones after it.
  for (std::size_t i = 0; i < road.chestZones.size(); ++i) {
    const Gameplay::LevelEndMultiplierZone* zone = road.chestZones[i].Get();
    if (zone == nullptr) continue;
    const std::optional<float> t = RoadFraction(start, end, zone->GetTransform().Position());
    // Stops altogether, because the result is empty only for a road without horizontal length, and
    // that holds for every zone.
    if (!t) return;
    // A percentage list shorter than the zone list gives the remaining markers 0.
    const float passPercentage = i < road.chestZonePlayerPassPercentages.size() ? road.chestZonePlayerPassPercentages[i] : 0.0f;
    engine::GameObject* made = nullptr;
    try {
      made = engine::InstantiateTemplate(chestIconTemplate, &chestIconRoot->GetGameObject());
    } catch (const std::exception& error) {
      engine::Log::Error(std::string("[LevelEndDistanceTrackerUI] no chest marker: ") + error.what());
      // Later zones use the same template, so the loop ends here; markers already made stay in the
      // list for ClearMarkers.
      return;
    }
    ChestIcon* icon = made->GetComponent<ChestIcon>();
    if (icon == nullptr) {
      engine::Log::Error("[LevelEndDistanceTrackerUI] the chest marker template " + chestIconTemplate + " has no ChestIcon");
      // The object is not in chestIcons yet, so ClearMarkers would not find it and it has to be
      // destroyed here.
      engine::Destroy(made);
      return;
    }
    engine::RectTransform* rect = made->GetComponent<engine::RectTransform>();
    if (rect != nullptr) {
      const float height = rect->Size().y;
      // The offset is added after the clamp, so it can move a marker past the tracker's ends.
      rect->anchoredPosition = glm::vec2(0.0f, MarkerY(*t, bottomPositionY, topPositionY, height)) + chestIconOffset;
    }
    icon->UpdatePercentage(passPercentage);
    chestIcons.emplace_back(icon);
    // Markers in the last twentieth of the road are made but hidden. They are still listed, so
    // they are cleared with the rest.
    if (*t > 0.95f) made->SetActive(false);
  }
}

}  // namespace vantry::Game::UI
