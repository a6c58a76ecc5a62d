// One pooled piece of the stick, animated when the stick's length changes: it flies in from an
// end and grows (added), flies off and shrinks (removed), or drops as a falling physics piece (a
// slicer's cut), and pops a +1 or -1 effect. A scene component on each piece of the pool that
// PlayerStickLengthController fills in "Main"; pieces are never destroyed.
#pragma once
#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Curve.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
class Rigidbody;
class Transform;
}  // namespace engine

namespace vantry::Game::Gameplay::Player {

class StickExtension : public engine::Component {
 public:
  using Callback = std::function<void(StickExtension*)>;
  static constexpr float vfxDestroyTime = 1;

  // Template fields.
  engine::Ref<engine::GameObject> scaleRoot;  // scaled to the piece's length; hidden when idle
  engine::Ref<engine::Rigidbody> rigidbody;   // kinematic except when cut
  engine::Ref<engine::MeshRenderer> meshRenderer;
  std::string plusOneVfxTemplate;   // template name of the effect popped when added
  std::string minusOneVfxTemplate;  // ... when removed
  glm::vec3 vfxOffsetFromStickExtension{0, 1, 0};
  float cutPieceRotationSpeed = 100;
  float cutPieceStayTime = 1;

  template <class F>
  static void Describe(F& f) {
    f.Field("scaleRoot", &StickExtension::scaleRoot);
    f.Field("rigidbody", &StickExtension::rigidbody);
    f.Field("meshRenderer", &StickExtension::meshRenderer);
    f.Field("plusOneVfxTemplate", &StickExtension::plusOneVfxTemplate);
    f.Field("minusOneVfxTemplate", &StickExtension::minusOneVfxTemplate);
    f.Field("vfxOffsetFromStickExtension", &StickExtension::vfxOffsetFromStickExtension);
    f.Field("cutPieceRotationSpeed", &StickExtension::cutPieceRotationSpeed);
    f.Field("cutPieceStayTime", &StickExtension::cutPieceStayTime);
  }

  ~StickExtension() override;

  // stickScaleRoot: the stick's scale node. Throws std::invalid_argument naming the piece
  // without a scale root.
  void Initialize(engine::Transform& stickScaleRoot, float defaultLength);
  void SetLength(float length);
  void SetOffsetFromStickMidPoint(float offset) { offsetFromStickMidPoint = offset; }
  void SetMaterial(const std::shared_ptr<engine::Material>& material);
  void SetTextureTilingAndOffset(float tilingY, float offsetY);
  // Waits spawnDelay seconds (game time), then pops its effect and tweens scale and position;
  // movementCompleteCallback when the move ends.
  void AnimatePiece(bool isBeingAddedToStick, const glm::vec3& spawnLocalPos, const glm::vec3& targetLocalPos,
                    float moveDuration, float spawnAnimDuration, float spawnDelay, const engine::Curve& spawnAnimCurve,
                    Callback movementCompleteCallback);
  // Falls from spawnWorldPos under gravity, spinning; movementCompleteCallback after cutPieceStayTime.
  void HandleCut(const glm::vec3& spawnWorldPos, Callback movementCompleteCallback);
  // Idle again: tweens killed, timers forgotten (late ones do nothing), hidden, kinematic, at the
  // parent's origin; with doResetVfx also the effect.
  void ResetStickExtension(bool doResetVfx);

  float Length() const { return length; }
  float LeftEdgeOffsetFromStickMidPoint() const { return offsetFromStickMidPoint - length / 2; }
  float OffsetFromStickMidPoint() const { return offsetFromStickMidPoint; }
  bool IsBeingAddedToStick() const { return isBeingAddedToStick; }
  const std::string& DelayTimerId() const { return delayTimerId; }
  engine::GameObject* VfxObject() const { return vfxObject.Get(); }

 private:
  void OnDelayTimerCompleted(const std::string& id, glm::vec3 targetScale, glm::vec3 targetLocalPos,
                             float moveDuration, float spawnAnimDuration, engine::Curve spawnAnimCurve,
                             Callback movementCompleteCallback);
  void StopVfx();
  engine::Routine VfxPosUpdateRoutine(float destroyTime);

  engine::Transform* xform = nullptr;
  engine::Transform* stickRoot = nullptr;
  glm::vec3 defaultLocalScale{1.0f};
  std::string delayTimerId;
  float length = 0;
  bool isBeingAddedToStick = false;
  engine::Ref<engine::GameObject> vfxObject;
  engine::RoutineHandle vfxPosUpdateRoutine;
  std::string cutTimerId;
  bool vfxFollowEnabled = false;
  glm::vec3 vfxOffsetFromStickRoot{0.0f};
  float offsetFromStickMidPoint = 0;
};

}  // namespace vantry::Game::Gameplay::Player
