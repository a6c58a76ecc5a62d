/*
 * Blends the two screen ratios into one factor: at twice the reference width, equal height and a
 * match of 0.5, the result is exp2(1 - 0.5), about 1.41.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasScaler, "engine.ui.CanvasScaler");

float CanvasScaler::Factor(glm::ivec2 screen) const {
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logW = std::log2(static_cast<float>(screen.x) / referenceResolution.x);
  const float logH = std::log2(static_cast<float>(screen.y) / referenceResolution.y);
  return std::exp2(logW + (logH - logW) * match);
}

}  // namespace engine
