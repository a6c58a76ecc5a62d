// Owns the stick's length: the number rails, gates, slicers, the camera and the fever wings read,
// the height of the stick's capsule collider and the visible length (the x scale of the stick's
// scale node). Animates a change with pooled StickExtension pieces: pairs fly in from both ends
// when it grows, fly off both ends when it shrinks piece by piece, and a slicer's cut drops the
// two cut ends. A plain object built by PlayerStick.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "gameplay/Player/Stick/StickExtension.h"
#include "engine/tween/Curve.h"
#include "framework/Events/Event.h"
#include "gameplay/Player/Stick/StickAnimationType.h"

namespace engine {
class CapsuleCollider;
class GameObject;
class Transform;
}  // namespace engine

namespace vantry::Game::Gameplay::Player {

class StickExtension;

class PlayerStickLengthController {
 public:
  struct StickExtensionParams {
    std::string stickExtensionTemplate;  // template name of one piece (with a StickExtension)
    int poolCount = 30;
    float maxLength = 0.5f;  // longest piece; must be positive
    float additionSpawnOffset = 2;
    float additionSpawnAnimDuration = 0.3f;
    float additionMoveDuration = 0.5f;
    float additionSpawnDelayBtwPieces = 0.1f;
    engine::Curve additionSpawnAnimCurve = engine::Curve::Linear();
    float subtractionDespawnOffset = 2;
    float subtractionDespawnAnimDuration = 0.3f;
    float subtractionMoveDuration = 0.5f;
    float subtractionDespawnDelayBtwPieces = 0.1f;
    engine::Curve subtractionDespawnAnimCurve = engine::Curve::Linear();

    template <class F>
    static void Describe(F& f) {
      f.Field("stickExtensionTemplate", &StickExtensionParams::stickExtensionTemplate);
      f.Field("poolCount", &StickExtensionParams::poolCount);
      f.Field("maxLength", &StickExtensionParams::maxLength);
      f.Field("additionSpawnOffset", &StickExtensionParams::additionSpawnOffset);
      f.Field("additionSpawnAnimDuration", &StickExtensionParams::additionSpawnAnimDuration);
      f.Field("additionMoveDuration", &StickExtensionParams::additionMoveDuration);
      f.Field("additionSpawnDelayBtwPieces", &StickExtensionParams::additionSpawnDelayBtwPieces);
      f.Field("additionSpawnAnimCurve", &StickExtensionParams::additionSpawnAnimCurve);
      f.Field("subtractionDespawnOffset", &StickExtensionParams::subtractionDespawnOffset);
      f.Field("subtractionDespawnAnimDuration", &StickExtensionParams::subtractionDespawnAnimDuration);
      f.Field("subtractionMoveDuration", &StickExtensionParams::subtractionMoveDuration);
      f.Field("subtractionDespawnDelayBtwPieces", &StickExtensionParams::subtractionDespawnDelayBtwPieces);
      f.Field("subtractionDespawnAnimCurve", &StickExtensionParams::subtractionDespawnAnimCurve);
    }
  };
  struct Settings {
    StickExtensionParams stickExtensionParams;
    template <class F>
    static void Describe(F& f) {
      f.Field("stickExtensionParams", &Settings::stickExtensionParams);
    }
  };

  static constexpr const char* PoolObjectName = "StickExtensionsPool";
  static constexpr const char* PoolEmptyMessage = "Stick extension pool is empty!";

  static inline Commons::Events::Event<StickExtension*> OnStickExtensionSpawned;
  static inline Commons::Events::Event<> OnAllActiveStickExtensionMovementComplete;
  static inline Commons::Events::Event<float> OnStickScaleRootLengthChanged;

  // Fills the pool: an object "StickExtensionsPool" in "Main" with poolCount pieces. Throws
  // std::invalid_argument for maxLength <= 0 ("maxLength"), for a pool without a piece template
  // and for a piece template without a StickExtension.
  PlayerStickLengthController(const Settings& settings, engine::Transform& stickExtensionAnimRoot,
                              engine::Transform& scaleRoot, engine::CapsuleCollider* stickCollider);
  ~PlayerStickLengthController();
  PlayerStickLengthController(const PlayerStickLengthController&) = delete;
  PlayerStickLengthController& operator=(const PlayerStickLengthController&) = delete;

  // The length, the collider's height and the length event change at once; the picture follows
  // as the animation type says. With too few pieces in the pool the animation uses the pieces
  // there are (a warning says so): the length always applies.
  void SetLength(float length, StickAnimationType animationType);
  // Nothing when shortening during fever; raises "Stick_Length_Change" when growing or when
  // slicers are off; the length never goes below 0.
  void AddOrRemoveStickLength(float lengthToAddOrRemove, bool isFeverModeEnabled, StickAnimationType animationType);
  void ResetActiveStickExtensions(bool doResetVfx);
  void PrepareForLevelDestruction() { ResetActiveStickExtensions(true); }

  float Length() const { return length; }
  const std::vector<engine::Ref<StickExtension>>& MovingPieces() const { return movingPieces; }
  const std::vector<engine::Ref<StickExtension>>& MoveCompletePieces() const { return moveCompletePieces; }
  size_t PoolSize() const { return stickExtensionPool.size(); }
  engine::GameObject* PoolObject() const { return stickExtensionsPoolRoot.Get(); }

 private:
  void PopulateStickExtensionPool();
  void HandleStickExtensionAnimations(float previousLength, float newLength, StickAnimationType animationType);
  void HandleStickExtensionPieceByPieceAdditionAnim(float previousLength, float newLength);
  void HandleStickExtensionPieceByPieceSubtractionAnim(float previousLength, float newLength);
  void HandleWholeCutAnim(float previousLength, float newLength);
  void SendPieces(bool added, float innerLength, float piece, int count);
  void OnStickExtensionMovementComplete(StickExtension* piece);
  void SetScaleRootLength(float value);
  StickExtension* PopPiece();
  void ReturnToPool(StickExtension* piece);
  // Pieces a change of this size takes from the pool (even), capped at what the pool holds.
  int PiecesFor(float change, int& wanted) const;

  Settings settings;
  engine::Transform* scaleRoot = nullptr;
  engine::Transform* stickExtensionAnimRoot = nullptr;
  engine::Ref<engine::CapsuleCollider> stickCollider;
  engine::Ref<engine::GameObject> stickExtensionsPoolRoot;
  std::vector<engine::Ref<StickExtension>> stickExtensionPool;  // a stack: the back is popped
  // Sets in insertion order: the order pieces are reset in is the order they were sent.
  std::vector<engine::Ref<StickExtension>> movingPieces;
  std::vector<engine::Ref<StickExtension>> moveCompletePieces;
  float length = 0;
};

}  // namespace vantry::Game::Gameplay::Player
