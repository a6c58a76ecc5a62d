// The landing marker: while the rider flies, a bar of the stick's width shows where a line
// projectionAngle below the flight's forward direction meets the next rail the stick can ride, a
// multiplier zone or a trampoline, thinner and fainter with the distance as the settings' curves
// say. A plain object built by PlayerStick; the marker is made once, from its template.
#pragma once
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/tween/Curve.h"
#include "gameplay/Player/PlayerMover.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace vantry::Game::Gameplay {
class Rail;
}

namespace vantry::Game::Gameplay::Player {

class PlayerStickProjector {
 public:
  struct Settings {
    int maxRayHitCount = 5;
    float projectionAngle = 60;
    float projectionElevationOffset = 0.25f;
    std::string stickProjectionTemplate;  // template name of the marker; empty: no marker
    engine::Curve projectionDistanceVsScaleCurve = engine::Curve::Linear(0, 1, 500, 1);
    engine::Curve projectionDistanceVsTransparency = engine::Curve::Linear(0, 0.6f, 500, 0.6f);

    template <class F>
    static void Describe(F& f) {
      f.Field("maxRayHitCount", &Settings::maxRayHitCount).Range(1, 64);
      f.Field("projectionAngle", &Settings::projectionAngle);
      f.Field("projectionElevationOffset", &Settings::projectionElevationOffset);
      f.Field("stickProjectionTemplate", &Settings::stickProjectionTemplate);
      f.Field("projectionDistanceVsScaleCurve", &Settings::projectionDistanceVsScaleCurve);
      f.Field("projectionDistanceVsTransparency", &Settings::projectionDistanceVsTransparency);
    }
  };

  // stickRoot: the stick's node. Makes the marker (hidden) from the template; a template that
  // cannot be made is a warning, and the stick then flies without a marker.
  PlayerStickProjector(const Settings& settings, engine::Transform& stickRoot, const glm::vec3& forward);
  ~PlayerStickProjector();
  PlayerStickProjector(const PlayerStickProjector&) = delete;
  PlayerStickProjector& operator=(const PlayerStickProjector&) = delete;

  void PrepareForLevel();
  void Update(float deltaTime, PlayerMover::MoveState moveState, float stickLength);
  void OnPlayerEnteredLevelEndMultiplierZone() { isProjectionEnabled = false; }

  // Where the marker goes among the hits of one ray: with one hit, that hit; with several, the
  // nearest that is not a rail (a zone or a trampoline) or a rail whose gap the stick spans,
  // else the farthest. A hit on the rail layer without a Rail counts as a rail the stick cannot
  // ride. railCache keeps the last rail looked at.
  static float ChooseProjectionDistance(std::span<const engine::RaycastHit> hits, int railLayer, float stickLength,
                                        engine::Ref<Rail>& railCache);

  bool IsCurrentlyProjecting() const { return isCurrentlyProjecting; }
  engine::GameObject* Marker() const;
  glm::vec3 ProjectionDirection() const;

 private:
  void SetProjecting(bool shown);

  Settings settings;
  engine::Transform* stickRoot = nullptr;
  engine::Ref<engine::GameObject> stickRootObject;
  engine::Ref<engine::MeshRenderer> projectionMeshRenderer;
  glm::vec3 forward{0, 0, 1};
  glm::vec3 right{1, 0, 0};
  engine::Ref<engine::GameObject> stickProjection;
  bool isCurrentlyProjecting = false;
  bool isProjectionEnabled = false;
  std::uint32_t projectionLayerMask = 0;
  int railLayerMask = -1;  // the "Rail" layer's number, compared with a hit object's layer
  std::vector<engine::RaycastHit> rayHits;
  float projectionScaleLastKeyFrameTime = 0;
  float projectionTransparencyLastKeyFrameTime = 0;
  glm::vec4 projectionColor{1.0f};
  engine::Ref<Rail> railCache;
};

}  // namespace vantry::Game::Gameplay::Player
