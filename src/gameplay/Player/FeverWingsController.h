// The fever wings: pooled wing pieces that grow out of both halves of the stick when fever mode
// starts, sized to the stick, turned along the flight and shrunk away when it ends. The pieces
// come from the equipped stick skin's wing template (WingPieceTemplateSource) and take the wing
// materials of the stick's current band. A plain object built by FeverModeController.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/tween/Curve.h"
#include "gameplay/Player/WingPiece.h"
#include "gameplay/Rails/StickMaterials.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine {
class ResourceTemplate;
}

namespace vantry::Game::Gameplay::Player {

class FeverWingsController {
 public:
  struct Settings {
    int maxWingPieceCountPerWing = 5;
    float maxWingPieceScale = 2;
    float wingOffsetFromMiddle = 0.8f;
    float wingPieceStepScaleEffector = 0.85f;
    bool wingSpawnAnimInToOut = true;
    float wingSpawnDuration = 0.5f;
    float wingSpawnDelayBtwPieces = 0.1f;
    engine::Curve wingSpawnEase = engine::Curve::Linear();
    bool wingDespawnAnimInToOut = false;
    float wingDespawnDuration = 0.5f;
    float wingDespawnDelayBtwPieces = 0.1f;
    engine::Curve wingDespawnEase = engine::Curve::Linear();

    template <class F>
    static void Describe(F& f) {
      f.Field("maxWingPieceCountPerWing", &Settings::maxWingPieceCountPerWing);
      f.Field("maxWingPieceScale", &Settings::maxWingPieceScale);
      f.Field("wingOffsetFromMiddle", &Settings::wingOffsetFromMiddle);
      f.Field("wingPieceStepScaleEffector", &Settings::wingPieceStepScaleEffector);
      f.Field("wingSpawnAnimInToOut", &Settings::wingSpawnAnimInToOut);
      f.Field("wingSpawnDuration", &Settings::wingSpawnDuration);
      f.Field("wingSpawnDelayBtwPieces", &Settings::wingSpawnDelayBtwPieces);
      f.Field("wingSpawnEase", &Settings::wingSpawnEase);
      f.Field("wingDespawnAnimInToOut", &Settings::wingDespawnAnimInToOut);
      f.Field("wingDespawnDuration", &Settings::wingDespawnDuration);
      f.Field("wingDespawnDelayBtwPieces", &Settings::wingDespawnDelayBtwPieces);
      f.Field("wingDespawnEase", &Settings::wingDespawnEase);
    }
  };

  // One piece of the right wing as the wings start lay it out (the left mirrors it).
  struct PieceLayout {
    float scale = 0;
    float x = 0;      // local x of the piece's inner end
    float delay = 0;  // growth delay
  };

  static constexpr const char* PoolObjectName = "WingPiecesPool";

  // wingRoot: the rider's wing node (none: no wings). Subscribes its events and fills the pool
  // from the current wing template.
  FeverWingsController(const Settings& settings, engine::Transform* wingRoot, const glm::vec3& forward,
                       const glm::vec3& right);
  ~FeverWingsController();
  FeverWingsController(const FeverWingsController&) = delete;
  FeverWingsController& operator=(const FeverWingsController&) = delete;

  void PrepareForLevel() { RefreshWingPool(); }
  // Active pieces back to the pool; pending growth and shrink timers then do nothing.
  void PrepareForLevelDestruction();
  void Update(const glm::vec3& playerVelocity, float deltaTime);
  void OnFeverModeStarted();
  void OnFeverModeFinished();
  // A multiplier zone: every active piece straight back to the pool, pending timers dropped.
  void OnPlayerUsedLevelEndMultiplier();
  void CleanUp();

  // The store screen's open state (StorePanelEvents::OnStorePanelStateUpdated; the screens
  // connect it): wing materials heard while it is open wait for it to close.
  void OnStorePanelStateUpdated(bool hasOpened);
  // Rebuilds the pool when the wanted template differs from the loaded one; true when it did.
  bool RefreshWingPool();

  // The pieces of one wing for a stick of this length (none when the wing has no length).
  static std::vector<PieceLayout> LayoutWing(const Settings& settings, float stickLength);
  static int HowManyWingPiecesCanFitWing(const Settings& settings, float wingLength);

  std::size_t PoolCount() const { return wingPiecePool.size(); }
  const std::vector<engine::Ref<WingPiece>>& ActiveWingPieces() const { return activeWingPieces; }
  std::size_t PendingAnimTimerCount() const { return wingAnimDelayTimerIds.size(); }
  bool WingRotationEnabled() const { return wingRotationEnabled; }
  const std::string& CurrentWingPieceTemplateResourcePath() const { return currentWingPieceTemplateResourcePath; }
  engine::GameObject* PoolObject() const { return wingPiecePoolRoot.Get(); }

 private:
  void OnPlayerStickLengthChanged(float length) { stickLength = length; }
  void OnFeverWingPoolRefreshRequest() { RefreshWingPool(); }
  void OnWingPieceResourcePathUpdated(std::string path);
  void OnWingMaterialsUpdateRequested(const Data::WingMaterialArray& materials);
  void ApplyWingMaterials(const Data::WingMaterialArray& materials);
  void LoadWingPieceTemplate(const std::string& path);
  void PopulateWingPiecePool();
  void DestroyPooledPieces();
  void ReturnAllActivePieces();
  void ReturnWingPieceToPool(WingPiece* piece);
  WingPiece* PopWingPiece();
  void PlacePiece(WingPiece* piece, float x, float scale, float delay);
  void AnimateScale(WingPiece* piece, const glm::vec3& target, float delay, float duration, const engine::Curve& ease,
                    bool returnWhenDone);
  void OnWingShrunk(WingPiece* piece);
  void ClearAnimTimers();

  Settings settings;
  engine::Transform* wingRoot = nullptr;
  engine::Ref<engine::GameObject> wingRootObject;
  glm::vec3 forward{0, 0, 1};
  glm::vec3 right{1, 0, 0};
  engine::Ref<engine::GameObject> wingPiecePoolRoot;
  std::vector<engine::Ref<WingPiece>> wingPiecePool;  // a stack: the back is popped
  std::vector<engine::Ref<WingPiece>> activeWingPieces;
  float stickLength = 0;
  std::vector<std::string> wingAnimDelayTimerIds;
  bool wingRotationEnabled = false;
  std::string wingPieceTemplate;  // the loaded template's name; empty: none
  std::shared_ptr<const engine::ResourceTemplate> wingPieceResource;  // set when the name is a resource path
  std::string currentWingPieceTemplateResourcePath;
  std::string newWingPieceTemplateResourcePath;
  bool hasWingPiecePathInitialized = false;
  bool isStoreActive = false;
  Data::WingMaterialArray cachedWingMaterialArray;
  bool subscribed = false;
  // Timer and tween callbacks hold this weakly: a late one after the controller is gone does nothing.
  std::shared_ptr<FeverWingsController*> self;
};

}  // namespace vantry::Game::Gameplay::Player
