// One piece of a fever wing: the scene component on each wing piece template. The fever wings
// pool these pieces in "Main", place them along both halves of the stick and recolour them with
// the stick skin's wing materials.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace vantry::Game::Gameplay::Player {

class WingPiece : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> meshRenderer;

  template <class F>
  static void Describe(F& f) {
    f.Field("meshRenderer", &WingPiece::meshRenderer);
  }

  // Our renderers draw one material: the first of the array (an empty array changes nothing).
  void ChangeMaterials(const std::vector<std::shared_ptr<engine::Material>>& materials);
};

}  // namespace vantry::Game::Gameplay::Player
