// One pair of rails in a level scene: the gap the stick must span, the material chosen from that
// gap, the switch between the layers "Rail" and "InactiveRail" that the rider's width checker
// asks for, and on the level-end road the red tint that says the stick is too short. Lives on the
// rail object with its mesh renderer and mesh collider (the rail generators build both at load).
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace vantry::Game::Gameplay {

class Rail : public engine::Component {
 public:
  // Authored per rail.
  engine::Ref<engine::Collider> hitCollider;
  float gapLength = 0;  // inner width of the pair: a shorter stick falls through
  engine::Ref<engine::MeshRenderer> meshRenderer;
  bool isLevelEndRail = false;
  // Highest and lowest local y of the rail mesh. A rail generator on the same object supplies the
  // values of the mesh it built at load, in place of these.
  float highestMeshPointLocal = 0;
  float lowestMeshPointLocal = 0;

  template <class F>
  static void Describe(F& f) {
    f.Field("hitCollider", &Rail::hitCollider);
    f.Field("gapLength", &Rail::gapLength);
    f.Field("meshRenderer", &Rail::meshRenderer);
    f.Field("isLevelEndRail", &Rail::isLevelEndRail);
    f.Field("highestMeshPointLocal", &Rail::highestMeshPointLocal);
    f.Field("lowestMeshPointLocal", &Rail::lowestMeshPointLocal);
  }

  // Initialisation: the material by gap (ordinary rails) or the level-end tracking.
  void OnStart() override;
  // Level-end rails stop tracking; a pending delayed toggle is cancelled (its scene is going).
  void OnDisabled() override;

  // Moves the rail's object to "Rail" (true) or "InactiveRail" (false) and forgets a pending
  // delayed toggle; nothing when the rail already has that state.
  void ToggleActiveState(bool state);
  // The same after `delay` seconds of game time; a later request replaces a pending one. Nothing
  // when the rail already has that state (a pending toggle then stays).
  void ToggleActiveStateWithDelay(bool state, float delay);
  // Level-end rails: "_Color" red while the stick is shorter than the gap, white otherwise,
  // written when the comparison flips (and once at initialisation).
  void UpdateRailColorBasedOnStickLength(float stickLength);
  void UpdateRailMat(const std::shared_ptr<engine::Material>& railMat);

  float GapLength() const { return gapLength; }
  engine::Collider* HitCollider() const { return hitCollider.Get(); }
  bool IsActive() const { return isActive; }
  bool CurrentlyChangingActiveState() const { return currentlyChangingActiveState; }

  // The stick length a level-end rail compares with at initialisation and at the level-end
  // initiator. Default: the current rider's stick. Tests replace it.
  static inline float (*currentStickLength)() = nullptr;

 private:
  void OnPlayerTriggeredLevelEndInitiator();
  void OnPlayerStickLengthChanged(float stickLength);
  void OnStateToggleTimerCompleted(const std::string& id, bool state);
  void CancelPendingToggle();
  void TakeMeshBoundsFromGenerator();
  static float CurrentStickLength();

  bool isActive = true;
  std::string stateToggleTimerId;
  bool currentlyChangingActiveState = false;
  bool isRailGapWiderThanStickLength = false;
  bool hasInitialRailColorBeenSet = false;
  bool shouldUpdateColorBasedOnStickLength = false;
  bool subscribed = false;
};

}  // namespace vantry::Game::Gameplay
