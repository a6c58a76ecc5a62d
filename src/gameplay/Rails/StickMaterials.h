// One stick-length step of a stick skin: the stick's material and the fever wings' materials.
#pragma once
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/render/scene/MaterialAsset.h"

namespace vantry::Game::Data {

// Wraps a single list as a described type of its own, so the wing materials sit one level deeper,
// under wingMaterialArray and then wingMaterials.
struct WingMaterialArray {
  std::vector<engine::AssetRef<engine::MaterialAsset>> wingMaterials;

  const std::vector<engine::AssetRef<engine::MaterialAsset>>& WingMaterials() const { return wingMaterials; }

  template <class F>
  static void Describe(F& f) {
    f.Field("wingMaterials", &WingMaterialArray::wingMaterials);
  }
};

// Default-constructed, it names no material; the provider uses such a set as its placeholder until
// a skin is applied. Its skin check requires stickMaterial and leaves the wing list unchecked.
struct StickMaterials {
  engine::AssetRef<engine::MaterialAsset> stickMaterial;
  WingMaterialArray wingMaterialArray;

  const engine::AssetRef<engine::MaterialAsset>& StickMaterial() const { return stickMaterial; }
  const WingMaterialArray& GetWingMaterialArray() const { return wingMaterialArray; }

  template <class F>
  static void Describe(F& f) {
    f.Field("stickMaterial", &StickMaterials::stickMaterial);
    f.Field("wingMaterialArray", &StickMaterials::wingMaterialArray);
  }
};

}  // namespace vantry::Game::Data
