// The layer numbers of the rails' two states and their query mask, from the game's layer
// registry (LayerMaskUtility, filled at start-up). A layer the registry lacks is a configuration
// error: it throws, naming the layer.
#pragma once
#include <cstdint>

namespace vantry::Game::Gameplay {

class RailLayers {
 public:
  static int Rail();
  static int InactiveRail();
  // Bits of both layers, for queries.
  static uint32_t BothMask();
};

}  // namespace vantry::Game::Gameplay
