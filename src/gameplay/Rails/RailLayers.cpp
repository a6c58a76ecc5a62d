/*
 * Each call resolves its layer by name again and keeps no number here, so the layer registry has
 * to be filled before the first call, not before construction.
 */
#include "gameplay/Rails/RailLayers.h"

#include "gameplay/Utility/LayerMaskUtility.h"

namespace vantry::Game::Gameplay {

using Utility::LayerMaskUtility;

int RailLayers::Rail() { return LayerMaskUtility::GetLayerNumber(LayerMaskUtility::RailLayerName); }
int RailLayers::InactiveRail() { return LayerMaskUtility::GetLayerNumber(LayerMaskUtility::InactiveRailLayerName); }
uint32_t RailLayers::BothMask() {
  return LayerMaskUtility::GetLayerMask({LayerMaskUtility::RailLayerName, LayerMaskUtility::InactiveRailLayerName});
}

}  // namespace vantry::Game::Gameplay
