// The stick's look: the equipped stick skin's material for the stick's length band (a longer
// stick moves up through the skin's ordered sets), the stick texture tiled so that one repeat
// always covers the same distance however long the stick is, the same tiling carried onto the
// moving extension pieces, and the band's wing materials handed to the fever wings. A plain
// object built by PlayerStick.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "framework/Events/Event.h"
#include "gameplay/Rails/StickMaterials.h"

namespace engine {
class MeshRenderer;
}

namespace vantry::Game::Gameplay::Player {

class StickExtension;

class PlayerStickMaterialChanger {
 public:
  using Pieces = std::vector<engine::Ref<StickExtension>>;

  // The band's wing materials, for the fever wings (they add and remove themselves).
  static inline Commons::Events::Event<const Data::WingMaterialArray&> OnWingMaterialsUpdateRequested;

  // movingPieces, landedPieces: the length controller's two piece sets, read as they change.
  PlayerStickMaterialChanger(engine::MeshRenderer* stickRenderer, const Pieces& movingPieces, const Pieces& landedPieces);
  ~PlayerStickMaterialChanger();
  PlayerStickMaterialChanger(const PlayerStickMaterialChanger&) = delete;
  PlayerStickMaterialChanger& operator=(const PlayerStickMaterialChanger&) = delete;

  // Under "grayRailsEnabled" the stick takes the yellow stick material for good.
  void Initialize();
  // After each length change: a new band puts its material on the stick and every piece and
  // sends its wing materials.
  void CheckAndUpdateStickMaterial(float stickLength);
  void CleanUp();

  // Tiling on the stick renderer's own material for a visible length; nothing while the skin's
  // repeat distance is not known (no skin yet, or a non-positive one).
  void UpdateStickMaterialTexturing(float visibleLength);
  void RefreshActiveStickExtensionMaterialsAndTexturing(StickExtension* piece);

  float TextureRepeatDistance() const { return textureRepeatDistance; }
  float LastUpdatedStickLength() const { return lastUpdatedStickLength; }

 private:
  void OnStickSkinChanged(float repeatDistance);
  void OnStickExtensionSpawned(StickExtension* piece) { RefreshActiveStickExtensionMaterialsAndTexturing(piece); }
  void OnStickScaleRootLengthChanged(float visibleLength);
  void UpdateStickExtensionMaterials();
  bool CanTile() const;

  engine::Ref<engine::MeshRenderer> stickRenderer;
  const Pieces* movingStickExtensions = nullptr;
  const Pieces* moveCompleteStickExtensions = nullptr;
  Data::StickMaterials currentStickMaterials;
  float lastUpdatedStickLength = 0;
  float lastUpdatedStickScaleRootLength = 0;
  float textureRepeatDistance = 0;
  bool subscribed = false;
};

}  // namespace vantry::Game::Gameplay::Player
