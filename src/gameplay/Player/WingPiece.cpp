/*
 * Recolours a wing piece by giving its renderer the first material of a list.
 */
#include "gameplay/Player/WingPiece.h"

#include "engine/render/scene/MeshRenderer.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::Gameplay::Player::WingPiece, "vantry.Game.Gameplay.Player.WingPiece");

namespace vantry::Game::Gameplay::Player {

void WingPiece::ChangeMaterials(const std::vector<std::shared_ptr<engine::Material>>& materials) {
  engine::MeshRenderer* renderer = meshRenderer.Get();
  // The empty check must precede front(), which is undefined on an empty vector.
  if (renderer == nullptr || materials.empty() || materials.front() == nullptr) return;
  renderer->SetSharedMaterial(materials.front());
}

}  // namespace vantry::Game::Gameplay::Player
