/*
 * Casts one ray per update from the stick root, forward and down, and lays a marker bar at the hit
 * chosen by ChooseProjectionDistance. The ray's layers, the curves' end times and the marker's
 * base colour are read once at construction. Projection starts disabled: PrepareForLevel must run
 * before the marker can show, and entering the multiplier zone turns it off until the next
 * PrepareForLevel. One flag, changed through SetProjecting during play, mirrors whether the marker
 * is shown.
 */
#include "gameplay/Player/Stick/PlayerStickProjector.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/assets/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/scene/MeshRenderer.h"
#include "gameplay/Rails/Rail.h"
#include "gameplay/Utility/LayerMaskUtility.h"

namespace vantry::Game::Gameplay::Player {

namespace {

using Utility::LayerMaskUtility;
constexpr glm::vec3 kUp{0, 1, 0};

// Falls back to the engine's own layer names while the utility has not been initialized.
int LayerNumber(const char* name) {
  if (LayerMaskUtility::IsInitialized()) return LayerMaskUtility::GetLayerNumber(name);
  return engine::Layers::NameToLayer(name);
}

// Sets one bit per layer: layers 3 and 5 give 8 | 32 = 40. An unknown name has a negative number
// and is skipped, since shifting by it is undefined.
std::uint32_t MaskOf(std::initializer_list<const char*> names) {
  std::uint32_t mask = 0;
  for (const char* name : names)
    if (const int layer = LayerNumber(name); layer >= 0) mask |= 1u << layer;
  return mask;
}

}  // namespace

PlayerStickProjector::PlayerStickProjector(const Settings& newSettings, engine::Transform& root,
                                           const glm::vec3& newForward)
    : settings(newSettings), stickRoot(&root), stickRootObject(&root.Owner()), forward(newForward) {
  // Needs a forward that is not vertical, or the cross product is zero. Forward (0, 0, 1) gives
  // right (1, 0, 0).
  right = PlayerMover::Normalize(glm::cross(kUp, forward));
  if (!settings.stickProjectionTemplate.empty()) {
    try {
      engine::GameObject* marker = engine::InstantiateTemplate(settings.stickProjectionTemplate, &root.Owner());
      // Hidden at once to agree with isCurrentlyProjecting, which starts false; SetProjecting acts
      // only on a difference.
      marker->SetActive(false);
      stickProjection = marker;
      projectionMeshRenderer.Reset(marker->GetComponentInChildren<engine::MeshRenderer>(true));
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string("[PlayerStickProjector] no landing marker: ") + e.what());
    }
  }
  // The buffer's size caps the hits one ray can return; at least one slot is kept even for a zero
  // or negative setting.
  rayHits.resize(static_cast<std::size_t>(std::max(1, settings.maxRayHitCount)));
  projectionLayerMask = MaskOf({LayerMaskUtility::RailLayerName, LayerMaskUtility::LevelEndMultiplierLayerName,
                                LayerMaskUtility::TrampolineLayerName});
  railLayerMask = LayerNumber(LayerMaskUtility::RailLayerName);
  projectionScaleLastKeyFrameTime = settings.projectionDistanceVsScaleCurve.LastKeyTime();
  projectionTransparencyLastKeyFrameTime = settings.projectionDistanceVsTransparency.LastKeyTime();
  // Remembers the template's colour, because Update replaces only its alpha.
  if (engine::MeshRenderer* renderer = projectionMeshRenderer.Get())
    if (const engine::Material* material = renderer->CurrentMaterial()) projectionColor = material->Color();
}

PlayerStickProjector::~PlayerStickProjector() {
  if (engine::GameObject* marker = stickProjection.Get()) engine::Destroy(marker);
}

engine::GameObject* PlayerStickProjector::Marker() const { return stickProjection.Get(); }

// With forward (0, 0, 1) and an angle of 60 the result is about (0, -0.87, 0.5).
glm::vec3 PlayerStickProjector::ProjectionDirection() const {
  return PlayerMover::Normalize(PlayerMover::RotateAbout(forward, settings.projectionAngle, right));
}

void PlayerStickProjector::PrepareForLevel() {
  if (engine::GameObject* marker = stickProjection.Get()) {
    if (stickRootObject.Get() != nullptr) marker->GetTransform().SetParent(stickRoot, true);
    // Set directly and not through SetProjecting, which would do nothing if the flag were already
    // false.
    marker->SetActive(false);
  }
  isCurrentlyProjecting = false;
  isProjectionEnabled = true;
}

void PlayerStickProjector::SetProjecting(bool shown) {
  if (isCurrentlyProjecting == shown) return;
  isCurrentlyProjecting = shown;
  if (engine::GameObject* marker = stickProjection.Get()) marker->SetActive(shown);
}

// The hits may come in any order. For a stick of length 4, a rail at 5 with gap 6 fails, a rail at
// 9 with gap 3 qualifies and a trampoline at 12 is then too far, so the result is 9. If no hit
// qualifies, the farthest distance is used; an empty span gives 0.
float PlayerStickProjector::ChooseProjectionDistance(std::span<const engine::RaycastHit> hits, int railLayer,
                                                     float stickLength, engine::Ref<Rail>& railCache) {
  // A lone hit is taken without checking its rail's gap.
  if (hits.size() == 1) return hits.front().distance;
  float best = std::numeric_limits<float>::infinity();
  float farthest = 0;
  bool qualified = false;
  for (const engine::RaycastHit& hit : hits) {
    farthest = std::max(farthest, hit.distance);
    // Skips the component lookup for hits that can no longer win.
    if (hit.distance > best) continue;
    engine::GameObject* object = hit.Object();
    if (object == nullptr) continue;
    bool rideable = object->Layer() != railLayer;
    if (!rideable) {
      Rail* rail = object->GetComponent<Rail>();
      railCache.Reset(rail);
      rideable = rail != nullptr && stickLength >= rail->GapLength();
    }
    if (rideable) {
      best = hit.distance;
      qualified = true;
    }
  }
  return qualified ? best : farthest;
}

void PlayerStickProjector::Update(float /*deltaTime*/, PlayerMover::MoveState moveState, float stickLength) {
  // stickRoot is a plain pointer, so the Ref to its object is checked before the pointer is used.
  if (moveState != PlayerMover::MoveState::Airborne || !isProjectionEnabled || stickRootObject.Get() == nullptr) {
    SetProjecting(false);
    return;
  }
  const glm::vec3 origin = stickRoot->Position();
  const glm::vec3 direction = ProjectionDirection();
  const int count = engine::Physics::Raycast(origin, direction, std::numeric_limits<float>::infinity(), rayHits,
                                             projectionLayerMask, true);
  if (count <= 0) {
    SetProjecting(false);
    return;
  }
  SetProjecting(true);
  // Only the first count entries belong to this ray; the rest of the buffer can hold hits of
  // earlier ones.
  const float d = ChooseProjectionDistance(std::span<const engine::RaycastHit>(rayHits.data(), static_cast<std::size_t>(count)),
                                           railLayerMask, stickLength, railCache);
  engine::GameObject* marker = stickProjection.Get();
  if (marker == nullptr) return;
  // Distances past the last key are held at it: with the default curve, which ends at 500, a hit
  // at 800 is evaluated at 500.
  const float thickness = settings.projectionDistanceVsScaleCurve.Evaluate(std::min(d, projectionScaleLastKeyFrameTime));
  marker->GetTransform().SetLocalScale({stickLength, thickness, thickness});
  if (engine::MeshRenderer* renderer = projectionMeshRenderer.Get()) {
    // Fades the renderer's own material, leaving the shared one unchanged.
    if (engine::Material* own = renderer->GetMaterial()) {
      glm::vec4 color = projectionColor;
      color.a = settings.projectionDistanceVsTransparency.Evaluate(std::min(d, projectionTransparencyLastKeyFrameTime));
      own->SetColor(color);
    }
  }
  // The lift is straight up, not along the ray. From height 10 with d = 10 at 60 degrees, the
  // marker sits at about 10 - 8.66 + 0.25 = 1.59.
  marker->GetTransform().SetPosition(origin + direction * d + glm::vec3(0, settings.projectionElevationOffset, 0));
}

}  // namespace vantry::Game::Gameplay::Player
