#include "gameplay/Rails/RailLayers.h"

#include <stdexcept>
#include <string>

#include "engine/core/Layers.h"

namespace vantry::Game::Gameplay {

namespace {
int Lookup(const char* name) {
  const int layer = engine::Layers::NameToLayer(name);
  if (layer < 0) throw std::logic_error(std::string("Physics layer \"") + name + "\" is not defined");
  return layer;
}
}  // namespace

int RailLayers::Rail() { return Lookup(RailLayerName); }
int RailLayers::InactiveRail() { return Lookup(InactiveRailLayerName); }
uint32_t RailLayers::BothMask() { return engine::Layers::Mask(Rail()) | engine::Layers::Mask(InactiveRail()); }

}  // namespace vantry::Game::Gameplay
