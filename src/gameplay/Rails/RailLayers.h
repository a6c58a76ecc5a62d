// The layer numbers of the rails' two states and their query mask, looked up by name when asked
// (at a toggle, or once when a width checker is built). A missing layer name is a configuration
// error: it throws std::logic_error naming the layer.
#pragma once
#include <cstdint>

namespace vantry::Game::Gameplay {

class RailLayers {
 public:
  static constexpr const char* RailLayerName = "Rail";
  static constexpr const char* InactiveRailLayerName = "InactiveRail";

  static int Rail();
  static int InactiveRail();
  // Bits of both layers, for queries.
  static uint32_t BothMask();
};

}  // namespace vantry::Game::Gameplay
