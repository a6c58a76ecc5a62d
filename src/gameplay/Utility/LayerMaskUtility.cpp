/*
 * Resolves a fixed list of layer names to numbers and answers later lookups from that list.
 * InitializeLayerMasks has to run first: until then the registry is empty and both lookups throw
 * whatever they are given. Masks are built on the number lookup, so an unknown name fails the same
 * way in both.
 */
#include "gameplay/Utility/LayerMaskUtility.h"

#include "engine/core/Layers.h"
#include "framework/Utility/FrameworkError.h"
#include "framework/Utility/LayerMask/LayerMaskUtils.h"

namespace vantry::Game::Utility {

namespace {
using Commons::Utility::FrameworkError;
}  // namespace

void LayerMaskUtility::InitializeLayerMasks() {
  static constexpr const char* kNames[] = {RailLayerName,          PlayerLayerName,
                                           InactiveRailLayerName,  LevelEndMultiplierLayerName,
                                           TrampolineLayerName,    MagnetisableCollectibleLayerName,
                                           LevelEndWallLayerName};
  // Filled aside and moved in only at the end, so a throw part-way leaves layerMasks untouched and
  // a repeat call replaces the entries instead of appending to them.
  std::vector<std::pair<std::string, int>> registry;
  for (const char* name : kNames) {
    const int layer = engine::Layers::NameToLayer(name);
    if (layer < 0) {
      throw FrameworkError(FrameworkError::Kind::KeyNotFound,
                           std::string("the physics layer table (settings/PhysicsLayers) has no layer named '") + name +
                               "'",
                           name);
    }
    registry.emplace_back(name, layer);
  }
  layerMasks = std::move(registry);
}

int LayerMaskUtility::GetLayerNumber(std::string_view layerName) {
  for (const auto& [name, layer] : layerMasks) {
    if (name == layerName) return layer;
  }
  throw FrameworkError(FrameworkError::Kind::KeyNotFound,
                       "the layer '" + std::string(layerName) + "' is not registered", std::string(layerName));
}

uint32_t LayerMaskUtility::GetLayerMask(std::span<const std::string_view> layerNames) {
  if (layerNames.empty()) {
    throw FrameworkError(FrameworkError::Kind::Argument, "LayerMask name list can not be empty or null", "layerNames");
  }
  Commons::Utility::LayerMask::LayerMaskUtils::LayerMaskPack pack;
  // Layers 3 and 5 give 8 + 32 = 40; naming a layer twice sets the same bit again.
  for (std::string_view name : layerNames) pack.SetLayer(GetLayerNumber(name), true);
  return static_cast<uint32_t>(pack.Value());
}

}  // namespace vantry::Game::Utility
