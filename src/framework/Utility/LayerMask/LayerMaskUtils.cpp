/*
 * Keeps 32 layer flags and packs them into an integer on request. A layer name is first resolved
 * to a number by the engine, then goes through the numeric setter.
 */
#include "framework/Utility/LayerMask/LayerMaskUtils.h"

#include <string>

#include "engine/core/Layers.h"
#include "engine/platform/Log.h"

namespace vantry::Commons::Utility::LayerMask {

// Pure virtual in the header, yet a derived class's destructor calls it, so it needs a body.
LayerMaskUtils::~LayerMaskUtils() = default;

void LayerMaskUtils::LayerMaskPack::SetLayerMask(std::string_view layerName, bool value) {
  const int layer = engine::Layers::NameToLayer(layerName);
  if (layer < 0) {
    engine::Log::Warning("[LayerMaskPack] no layer is named '" + std::string(layerName) + "'; the mask is unchanged");
    return;
  }
  SetLayer(layer, value);
}

void LayerMaskUtils::LayerMaskPack::SetLayer(int layer, bool value) {
  if (layer < 0 || layer >= static_cast<int>(layerInteraction.size())) return;
  layerInteraction[static_cast<size_t>(layer)] = value;
}

void LayerMaskUtils::LayerMaskPack::Invert() {
  for (bool& flag : layerInteraction) flag = !flag;
}

int32_t LayerMaskUtils::LayerMaskPack::Value() const {
  uint32_t mask = 0;
  for (size_t i = 0; i < layerInteraction.size(); ++i) {
    // The unsigned shift keeps flag 31 well defined. Flags 0 and 3 give 1 | 8 = 9.
    if (layerInteraction[i]) mask |= 1u << i;
  }
  return static_cast<int32_t>(mask);
}

}  // namespace vantry::Commons::Utility::LayerMask
