/*
 * Measures progress and landing distance on the level-end road in the horizontal plane. Initialize
 * subscribes to two gameplay events once; PrepareForLevel then decides per level whether tracking
 * is active. The initiator event opens the gate for the per-frame fraction sent by Update, while
 * the multiplier event compares the landing zone's distance with the stored best. Both paths do
 * nothing unless the level is active and its road still exists.
 */
#include "gameplay/LevelEnd/LevelEndPlayerDistanceTracker.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/assets/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"
#include "engine/ui/Format.h"
#include "framework/Data/Persistence.h"
#include "framework/Data/PersistenceData.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Init/GameSystems.h"
#include "framework/Player/PlayerEntity.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/Player/PlayerCharacter.h"
#include "gameplay/Rails/AbSwitch.h"

namespace vantry::Game::Gameplay::Systems {

using UIEvents = ::vantry::Game::UI::UIEvents;

namespace {

float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) { return std::hypot(b.x - a.x, b.z - a.z); }

// The switch is tested first, so with it off every level counts as a normal one. A missing level
// or property also gives false.
bool IsBonusLevel() {
  if (!AbSwitch("bonusLevelsEnabled", false)) return false;
  const auto& levels = ProjectInitializer::Init::GameSystems::LevelSystem;
  Commons::Levels::ILevel* level = levels ? levels->CurrentLevel() : nullptr;
  bool isBonus = false;
  return level != nullptr && level->TryGetLevelProperty("isBonusLevel", isBonus) && isBonus;
}

}  // namespace

// The events were subscribed with this pointer, so both subscriptions must end before the object
// goes away.
LevelEndPlayerDistanceTracker::~LevelEndPlayerDistanceTracker() {
  if (!subscribed) return;
  GameplayEvents::OnPlayerTriggeredLevelEndInitiator
      .Unsubscribe<&LevelEndPlayerDistanceTracker::OnPlayerTriggeredLevelEndInitiator>(this);
  GameplayEvents::OnPlayerUsedLevelEndMultiplier
      .Unsubscribe<&LevelEndPlayerDistanceTracker::OnPlayerUsedLevelEndMultiplier>(this);
}

void LevelEndPlayerDistanceTracker::Initialize() {
  // The flag makes repeated calls harmless: a second subscription would handle each event twice.
  if (!subscribed) {
    subscribed = true;
    GameplayEvents::OnPlayerTriggeredLevelEndInitiator
        .Subscribe<&LevelEndPlayerDistanceTracker::OnPlayerTriggeredLevelEndInitiator>(this);
    GameplayEvents::OnPlayerUsedLevelEndMultiplier
        .Subscribe<&LevelEndPlayerDistanceTracker::OnPlayerUsedLevelEndMultiplier>(this);
  }
  bestDistanceGateTemplate = BestDistanceGateResourceName;
}

void LevelEndPlayerDistanceTracker::PrepareForLevel() {
  // State is cleared before the early returns below, so a bonus level, a missing road or a failed
  // validation leaves the tracker inactive rather than holding the previous level's road.
  activeForLevel = false;
  hasInitiatedLevelEnd = false;
  levelEndRoad.Reset();
  if (IsBonusLevel()) return;
  // Null when the current player entity is not a PlayerCharacter; PlayerPosition then falls back
  // to the origin.
  player = dynamic_cast<Player::PlayerCharacter*>(Commons::Player::PlayerEntity::Current());
  LevelEndRoad* road = engine::FindFirstObjectOfType<LevelEndRoad>();
  if (road == nullptr) {
    engine::Log::Warning("[LevelEndPlayerDistanceTracker] the level has no LevelEndRoad; no distance is tracked");
    return;
  }
  try {
    engine::Scene* scene = road->GetGameObject().GetScene();
    road->Validate(scene != nullptr ? scene->Name() : std::string("?"));
  } catch (const std::exception&) {
    return;  // the road reported itself when its scene loaded; no distance in this level
  }
  // Reached only with a validated road, so the road reference and the active flag are set
  // together.
  levelEndRoad = road;
  activeForLevel = true;
  totalDistance = HorizontalDistance(road->roadStartPosition(), road->roadEndPosition());
  bestDistance = Commons::Data::Persistence::Instance().GetData<float>(
      ProjectInitializer::Data::PersistenceData::LevelEndBestDistance, 0.0f);
  // With no saved record the best is 0 and no gate is placed. A saved best of 40 puts the gate 40
  // units from the road start along its forward axis, facing the same way.
  if (bestDistance > kMarkerMinimumDistance && !bestDistanceGateTemplate.empty()) {
    const glm::vec3 forward = road->GetTransform().Forward();
    engine::GameObject* gate = engine::InstantiateTemplate(bestDistanceGateTemplate);
    const glm::vec3 position = road->roadStartPosition() + forward * bestDistance;
    gate->GetTransform().SetPosition(position);
    gate->GetTransform().LookAt(position + forward, glm::vec3(0, 1, 0));
    bestDistanceGate = gate;
  }
}

glm::vec3 LevelEndPlayerDistanceTracker::PlayerPosition() const {
  auto* rider = dynamic_cast<Player::PlayerCharacter*>(player.Get());
  return rider != nullptr ? rider->Position() : glm::vec3(0.0f);
}

void LevelEndPlayerDistanceTracker::OnPlayerTriggeredLevelEndInitiator() { hasInitiatedLevelEnd = true; }

void LevelEndPlayerDistanceTracker::CalculateDistancePercent() {
  LevelEndRoad* road = levelEndRoad.Get();
  if (!activeForLevel || !hasInitiatedLevelEnd || road == nullptr) return;
  UIEvents::TriggerPlayerLevelEndDistancePercentUpdated(
      DistanceFraction(road->roadStartPosition(), road->roadEndPosition(), PlayerPosition()));
}

float LevelEndPlayerDistanceTracker::DistanceFraction(const glm::vec3& roadStart, const glm::vec3& roadEnd,
                                                      const glm::vec3& riderPosition) {
  const glm::vec2 road(roadEnd.x - roadStart.x, roadEnd.z - roadStart.z);
  const float total = glm::length(road);
  // Guards the division below against a road of no horizontal length; written as a negation, it
  // also catches NaN.
  if (!(total > 0.0f)) return 0.0f;
  const glm::vec2 rider(riderPosition.x - roadStart.x, riderPosition.z - roadStart.z);
  // Projects the rider onto the road, so sideways offset does not count. For a road from z 0 to
  // 100 and a rider at x 3, z 25, the dot product is 2500, and 2500 / 10000 gives 0.25. At z -10
  // the raw -0.1 is clamped to 0.
  return std::clamp(glm::dot(rider, road) / (total * total), 0.0f, 1.0f);
}

void LevelEndPlayerDistanceTracker::Update(float /*deltaTime*/) { CalculateDistancePercent(); }

void LevelEndPlayerDistanceTracker::OnPlayerUsedLevelEndMultiplier(LevelEndMultiplierZone* zone) {
  LevelEndRoad* road = levelEndRoad.Get();
  if (!activeForLevel || road == nullptr || zone == nullptr) return;
  // Measured to the zone's own position, not to where the rider stands in it, so every landing in
  // one zone scores the same.
  const float distance = HorizontalDistance(road->roadStartPosition(), zone->GetTransform().Position());
  // Equalling the best writes nothing: with a best of 80, a zone at 80 is ignored and one at 95 is
  // stored and saved at once.
  if (distance <= bestDistance) return;
  bestDistance = distance;
  auto& store = Commons::Data::Persistence::Instance();
  store.SetData<float>(ProjectInitializer::Data::PersistenceData::LevelEndBestDistance, distance);
  store.Save();
  engine::Trace::Line("levelend", "best distance " + engine::Format::Float(distance));
}

// Drops the road and both flags so that Update sends nothing between levels. bestDistance stays,
// and PrepareForLevel reads it afresh for the next level it tracks.
void LevelEndPlayerDistanceTracker::OnLevelDestroyed() {
  hasInitiatedLevelEnd = false;
  activeForLevel = false;
  levelEndRoad.Reset();
}

}  // namespace vantry::Game::Gameplay::Systems
