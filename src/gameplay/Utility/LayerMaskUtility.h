// The game's named physics layers, resolved to the engine's layer numbers once at start-up
// (InGameEntitiesSystem fills it before any level object exists) and read by every trigger and
// contact test and by the physics queries.
//
// Two kinds of value, kept apart by name: a layer number (0..31, what a scene object's layer
// holds; compare it with GameObject::Layer) and a bit mask (1 << number per layer; what the
// physics queries take). Feeding one where the other belongs selects the wrong layers.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantry::Game::Utility {

class LayerMaskUtility {
 public:
  LayerMaskUtility() = delete;

  static constexpr const char* RailLayerName = "Rail";
  static constexpr const char* PlayerLayerName = "Player";
  static constexpr const char* InactiveRailLayerName = "InactiveRail";
  static constexpr const char* LevelEndMultiplierLayerName = "LevelEndMultiplier";
  static constexpr const char* TrampolineLayerName = "Trampoline";
  static constexpr const char* MagnetisableCollectibleLayerName = "MagnetisableCollectible";
  static constexpr const char* LevelEndWallLayerName = "LevelEndWall";

  // Replaces the registry with the seven names above, in that order, each with the engine's
  // layer number. A name the layer table (settings/PhysicsLayers) lacks is a start-up error:
  // FrameworkError (key-not-found) naming the layer, and the registry stays as it was.
  static void InitializeLayerMasks();

  // The layer number of a registered name. An unregistered name throws FrameworkError
  // (key-not-found) naming it.
  static int GetLayerNumber(std::string_view layerName);

  // The bit mask of the layers named: bit n for each layer number n. An empty list throws
  // FrameworkError (argument) "LayerMask name list can not be empty or null"; an unregistered
  // name throws as GetLayerNumber does.
  static uint32_t GetLayerMask(std::span<const std::string_view> layerNames);
  static uint32_t GetLayerMask(std::initializer_list<std::string_view> layerNames) {
    return GetLayerMask(std::span<const std::string_view>(layerNames.begin(), layerNames.size()));
  }

  static bool IsInitialized() { return !layerMasks.empty(); }
  // The registry in registration order (name, layer number).
  static const std::vector<std::pair<std::string, int>>& Entries() { return layerMasks; }

  // Tests (also part of GameSystems::ResetForTests): an empty registry.
  static void ResetForTests() { layerMasks.clear(); }

 private:
  static inline std::vector<std::pair<std::string, int>> layerMasks;
};

}  // namespace vantry::Game::Utility
