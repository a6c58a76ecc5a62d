/*
 * Sets a rail up in one of two ways at start. An ordinary rail gets its material from its gap
 * once, plus its height range when the height shader is on. A level-end rail subscribes to events
 * instead and ignores stick lengths until the level-end initiator fires or a bonus level is found
 * at start; from then on each length change is compared with the gap. Delayed layer switches run
 * beside this: the stored timer id marks the one request still valid, and a callback with another
 * id is dropped.
 */
#include "gameplay/Rails/Rail.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/scene/MeshRenderer.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Init/GameSystems.h"
#include "framework/Player/PlayerEntity.h"
#include "framework/Utility/Timer/TimerUtility.h"
#include "gameplay/Rails/AbSwitch.h"
#include "gameplay/Rails/PlayerStickAndRailMaterialProvider.h"
#include "gameplay/Player/Stick/PlayerStick.h"
#include "gameplay/Rails/RailLayers.h"
#include "gameplay/Spline/SplineRailMeshGenerator.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::Gameplay::Rail, "vantry.Game.Gameplay.Rail");

namespace vantry::Game::Gameplay {

using Commons::Utility::Timer::CountdownScope;
using Commons::Utility::Timer::TimerUtility;

float Rail::CurrentStickLength() {
  // The replacement function wins over the rider. Without a rider or a stick the length is 0,
  // which counts as too short for any positive gap.
  if (currentStickLength) return currentStickLength();
  // The rider's stick length is its stick's.
  auto* rider = dynamic_cast<engine::Component*>(Commons::Player::PlayerEntity::Current());
  const Player::PlayerStick* stick =
      rider != nullptr ? rider->GetGameObject().GetComponentInChildren<Player::PlayerStick>(true) : nullptr;
  return stick != nullptr ? stick->StickLength() : 0.0f;
}

void Rail::TakeMeshBoundsFromGenerator() {
  using Generator = vantry::Utility::SplineTubeMeshGenerator::SplineRailMeshGenerator;
  const Generator* generator = GetGameObject().GetComponent<Generator>();
  // Without a built mesh the authored bounds stay in force.
  if (generator == nullptr || !generator->HasMesh()) return;
  highestMeshPointLocal = generator->HighestPointLocal();
  lowestMeshPointLocal = generator->LowestPointLocal();
}

void Rail::OnStart() {
  // Comes first because the height range written below is computed from these bounds.
  TakeMeshBoundsFromGenerator();
  if (isLevelEndRail) {
    GameplayEvents::OnPlayerTriggeredLevelEndInitiator.Subscribe<&Rail::OnPlayerTriggeredLevelEndInitiator>(this);
    GameplayEvents::OnPlayerStickLengthChanged.Subscribe<&Rail::OnPlayerStickLengthChanged>(this);
    subscribed = true;
    bool isBonusLevel = false;
    using ProjectInitializer::Init::GameSystems;
    if (AbSwitch("bonusLevelsEnabled", false) && GameSystems::LevelSystem &&
        GameSystems::LevelSystem->TryGetLevelProperty("isBonusLevel", isBonusLevel) && isBonusLevel) {
      // Bonus levels track the stick from the start, without waiting for the level-end initiator.
      shouldUpdateColorBasedOnStickLength = true;
      UpdateRailColorBasedOnStickLength(CurrentStickLength());
    }
  } else {
    const PlayerStickAndRailMaterialProvider* provider = PlayerStickAndRailMaterialProvider::Active();
    std::shared_ptr<engine::Material> material = provider ? provider->GetRailMaterialFromLength(gapLength) : nullptr;
    if (!provider) engine::Log::Warning("[Rail] " + GetGameObject().Name() + ": no material provider, material kept");
    engine::MeshRenderer* renderer = meshRenderer.Get();
    if (renderer != nullptr && PlayerStickAndRailMaterialProvider::RailHeightBasedShaderEnabled()) {
      // This renderer's own overrides: nothing of another rail's values reaches it.
      engine::MaterialPropertyBlock block;
      // Starts from the renderer's present block, so overrides other than the two heights are
      // carried along.
      renderer->GetPropertyBlock(block);
      const float y = GetTransform().Position().y;
      // Shifts the local bounds by the object's height: at y = 5, bounds of -0.2 and 0.3 give 4.8
      // and 5.3.
      block.SetFloat(engine::ShaderProperty::HeightMin, y + lowestMeshPointLocal);
      block.SetFloat(engine::ShaderProperty::HeightMax, y + highestMeshPointLocal);
      renderer->SetPropertyBlock(block);
    }
    if (material) UpdateRailMat(material);
  }
  // Set only after the bonus branch: its first colour update must write even when the result
  // equals the initial false.
  hasInitialRailColorBeenSet = true;
  isActive = true;
}

void Rail::OnDisabled() {
  if (subscribed) {
    GameplayEvents::OnPlayerTriggeredLevelEndInitiator.Unsubscribe<&Rail::OnPlayerTriggeredLevelEndInitiator>(this);
    GameplayEvents::OnPlayerStickLengthChanged.Unsubscribe<&Rail::OnPlayerStickLengthChanged>(this);
    subscribed = false;
  }
  CancelPendingToggle();
}

void Rail::CancelPendingToggle() {
  if (stateToggleTimerId.empty()) return;
  if (TimerUtility* timers = TimerUtility::Instance()) timers->CancelTimer(stateToggleTimerId);
  // An empty id means nothing is pending.
  stateToggleTimerId.clear();
  currentlyChangingActiveState = false;
}

void Rail::ToggleActiveState(bool state) {
  if (state == isActive) return;
  isActive = state;
  GetGameObject().SetLayer(state ? RailLayers::Rail() : RailLayers::InactiveRail());
  // The timer itself is not cancelled; with the id cleared, its callback no longer matches and
  // does nothing.
  stateToggleTimerId.clear();
  currentlyChangingActiveState = false;
}

void Rail::ToggleActiveStateWithDelay(bool state, float delay) {
  if (state == isActive) return;
  currentlyChangingActiveState = true;
  // The callback holds the rail by handle: a rail whose scene has gone is not called.
  engine::Ref<Rail> self(this);
  // Overwriting the id is what replaces an earlier request: if "a" is pending and "b" is
  // registered, "a" still fires but fails the id comparison.
  stateToggleTimerId = TimerUtility::RequiredInstance().RegisterTimer(
      delay, CountdownScope::Game, [self, state](const std::string& id) {
        if (Rail* rail = self.Get()) rail->OnStateToggleTimerCompleted(id, state);
      });
}

void Rail::OnStateToggleTimerCompleted(const std::string& id, bool state) {
  if (id != stateToggleTimerId) return;
  ToggleActiveState(state);
  // Repeated here because ToggleActiveState returns before its own clearing when the rail already
  // has the state.
  stateToggleTimerId.clear();
  currentlyChangingActiveState = false;
}

void Rail::UpdateRailColorBasedOnStickLength(float stickLength) {
  // A stick exactly as long as the gap is enough: with a gap of 3, length 2.9 gives red and 3
  // gives white.
  const bool wider = stickLength < gapLength;
  const bool previous = isRailGapWiderThanStickLength;
  isRailGapWiderThanStickLength = wider;
  // An ordinary rail only records the comparison. After start, a level-end rail is written on a
  // flip alone, so a long enough stick at the initiator leaves an untinted rail untouched.
  if (!isLevelEndRail || (hasInitialRailColorBeenSet && wider == previous)) return;
  engine::MeshRenderer* renderer = meshRenderer.Get();
  if (renderer == nullptr) return;
  engine::MaterialPropertyBlock block;
  renderer->GetPropertyBlock(block);
  const float c = wider ? 0.0f : 1.0f;
  block.SetColor(engine::ShaderProperty::Color, {1.0f, c, c, 1.0f});
  renderer->SetPropertyBlock(block);
}

void Rail::UpdateRailMat(const std::shared_ptr<engine::Material>& railMat) {
  if (engine::MeshRenderer* renderer = meshRenderer.Get()) renderer->SetSharedMaterial(railMat);
}

void Rail::OnPlayerTriggeredLevelEndInitiator() {
  // Compares at once, since the next length change may come late or not at all.
  shouldUpdateColorBasedOnStickLength = true;
  UpdateRailColorBasedOnStickLength(CurrentStickLength());
}

void Rail::OnPlayerStickLengthChanged(float stickLength) {
  if (shouldUpdateColorBasedOnStickLength) UpdateRailColorBasedOnStickLength(stickLength);
}

}  // namespace vantry::Game::Gameplay
