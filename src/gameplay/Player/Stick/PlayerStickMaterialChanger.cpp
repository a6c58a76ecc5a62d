/*
 * Dresses the stick and its extension pieces from the active skin provider. Two different lengths
 * feed it: the length passed to CheckAndUpdateStickMaterial picks the material, while the visible
 * length, which arrives by event during animations, sets the texture tiling. Skin changes and
 * newly spawned pieces also arrive by event, so the object listens from construction until
 * CleanUp. Tiling waits for a usable repeat distance, taken from the provider or from a skin
 * change.
 */
#include "gameplay/Player/Stick/PlayerStickMaterialChanger.h"

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/scene/MeshRenderer.h"
#include "gameplay/Player/Stick/PlayerStickLengthController.h"
#include "gameplay/Player/Stick/StickExtension.h"
#include "gameplay/Rails/AbSwitch.h"
#include "gameplay/Rails/PlayerStickAndRailMaterialProvider.h"

namespace vantry::Game::Gameplay::Player {

namespace {
// An empty reference gives null, which the callers take as "keep the current material".
std::shared_ptr<engine::Material> SharedOf(const engine::AssetRef<engine::MaterialAsset>& ref) {
  return ref ? ref->Shared() : nullptr;
}
}  // namespace

// The two piece sets are kept by address and read again on each material change, so they must
// still exist whenever a skin or length change can arrive.
PlayerStickMaterialChanger::PlayerStickMaterialChanger(engine::MeshRenderer* renderer, const Pieces& moving,
                                                       const Pieces& landed)
    : stickRenderer(renderer), movingStickExtensions(&moving), moveCompleteStickExtensions(&landed) {
  PlayerStickAndRailMaterialProvider::OnStickSkinChanged.Subscribe<&PlayerStickMaterialChanger::OnStickSkinChanged>(this);
  PlayerStickLengthController::OnStickExtensionSpawned.Subscribe<&PlayerStickMaterialChanger::OnStickExtensionSpawned>(this);
  PlayerStickLengthController::OnStickScaleRootLengthChanged
      .Subscribe<&PlayerStickMaterialChanger::OnStickScaleRootLengthChanged>(this);
  subscribed = true;
  // A skin applied before the stick existed.
  if (const auto* provider = PlayerStickAndRailMaterialProvider::Active())
    textureRepeatDistance = provider->SkinTextureRepeatDistance();
}

PlayerStickMaterialChanger::~PlayerStickMaterialChanger() { CleanUp(); }

void PlayerStickMaterialChanger::CleanUp() {
  // The flag makes a second call harmless: the destructor calls this again after an explicit
  // CleanUp. The handlers are bound to this object, so they must be gone before it is.
  if (!subscribed) return;
  subscribed = false;
  PlayerStickAndRailMaterialProvider::OnStickSkinChanged.Unsubscribe<&PlayerStickMaterialChanger::OnStickSkinChanged>(this);
  PlayerStickLengthController::OnStickExtensionSpawned
      .Unsubscribe<&PlayerStickMaterialChanger::OnStickExtensionSpawned>(this);
  PlayerStickLengthController::OnStickScaleRootLengthChanged
      .Unsubscribe<&PlayerStickMaterialChanger::OnStickScaleRootLengthChanged>(this);
}

void PlayerStickMaterialChanger::Initialize() {
  if (!AbSwitch("grayRailsEnabled", false)) return;
  const auto* provider = PlayerStickAndRailMaterialProvider::Active();
  engine::MeshRenderer* renderer = stickRenderer.Get();
  if (provider != nullptr && renderer != nullptr)
    if (auto yellow = provider->YellowStickMat()) renderer->SetSharedMaterial(yellow);
}

void PlayerStickMaterialChanger::CheckAndUpdateStickMaterial(float stickLength) {
  if (auto* provider = PlayerStickAndRailMaterialProvider::Active()) {
    bool changed = false;
    // The provider reports through changed whether the material set differs; when it does not, the
    // stick and pieces are left as they are.
    currentStickMaterials = provider->GetStickSkinMaterialsFromLength(changed, stickLength);
    if (changed) {
      engine::MeshRenderer* renderer = stickRenderer.Get();
      if (auto material = SharedOf(currentStickMaterials.StickMaterial()); material && renderer != nullptr)
        renderer->SetSharedMaterial(material);
      // Tiling is stored on the material, so the swapped-in one needs it written again, from the
      // visible length and not from stickLength.
      UpdateStickMaterialTexturing(lastUpdatedStickScaleRootLength);
      UpdateStickExtensionMaterials();
      if (OnWingMaterialsUpdateRequested.HasSubscribers())
        OnWingMaterialsUpdateRequested.Raise(currentStickMaterials.GetWingMaterialArray());
    }
  }
  // Stored even without a provider, so that a later skin change picks its material for the newest
  // length.
  lastUpdatedStickLength = stickLength;
}

void PlayerStickMaterialChanger::OnStickSkinChanged(float repeatDistance) {
  // Must come before the check, which divides by this distance when it tiles again.
  textureRepeatDistance = repeatDistance;
  CheckAndUpdateStickMaterial(lastUpdatedStickLength);
}

void PlayerStickMaterialChanger::OnStickScaleRootLengthChanged(float visibleLength) {
  lastUpdatedStickScaleRootLength = visibleLength;
  UpdateStickMaterialTexturing(visibleLength);
}

bool PlayerStickMaterialChanger::CanTile() const {
  // Zero would divide by zero, and infinity passes the first test but would flatten the tiling to
  // 0 repeats.
  return textureRepeatDistance > 0 && std::isfinite(textureRepeatDistance);
}

void PlayerStickMaterialChanger::UpdateStickMaterialTexturing(float visibleLength) {
  engine::MeshRenderer* renderer = stickRenderer.Get();
  if (!CanTile() || renderer == nullptr) return;
  engine::Material* own = renderer->GetMaterial();
  if (own == nullptr) return;
  const float repeats = visibleLength / textureRepeatDistance;
  own->mainTextureScale.y = repeats;
  // Keeps the pattern anchored at the stick's middle as it grows. Visible length 6 with distance 2
  // gives scale 3 and offset -1.5, so coordinate 0.5 maps to 0 and the end at 1 maps to 1.5.
  own->mainTextureOffset.y = -repeats / 2;
}

void PlayerStickMaterialChanger::RefreshActiveStickExtensionMaterialsAndTexturing(StickExtension* piece) {
  if (piece == nullptr) return;
  if (auto material = SharedOf(currentStickMaterials.StickMaterial())) piece->SetMaterial(material);
  if (!CanTile()) return;
  const float d = textureRepeatDistance;
  const float v = lastUpdatedStickScaleRootLength;
  const float leftEdge = piece->LeftEdgeOffsetFromStickMidPoint();
  // The visible length cancels out, leaving leftEdge / d. With v = 6, d = 2 and a piece starting
  // at 3, the offset is (6 * 2 - 6) / 2 / 2 = 1.5, the value the stick's own texture reaches at
  // that end, so the pattern runs on without a seam.
  piece->SetTextureTilingAndOffset(piece->Length() / d, ((leftEdge + v / 2) * 2 - v) / d / 2);
}

void PlayerStickMaterialChanger::UpdateStickExtensionMaterials() {
  for (const Pieces* set : {movingStickExtensions, moveCompleteStickExtensions})
    for (const auto& piece : *set) RefreshActiveStickExtensionMaterialsAndTexturing(piece.Get());
}

}  // namespace vantry::Game::Gameplay::Player
