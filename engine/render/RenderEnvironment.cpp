/*
 * Turns a camera distance into the share of surface colour that fog leaves.
 */
#include "engine/render/RenderEnvironment.h"

#include <algorithm>
#include <cmath>

namespace engine {

float FogSettings::Visibility(float distance) const {
  if (!enabled) return 1.0f;
  switch (mode) {
    case FogMode::Linear:
      // Equal or reversed bounds become a hard step at start, which avoids dividing by zero.
      if (end <= start) return distance < start ? 1.0f : 0.0f;
      return std::clamp((end - distance) / (end - start), 0.0f, 1.0f);
    case FogMode::Exponential:
      return std::clamp(std::exp(-density * distance), 0.0f, 1.0f);
    case FogMode::ExponentialSquared:
      return std::clamp(std::exp(-(density * distance) * (density * distance)), 0.0f, 1.0f);
  }
  return 1.0f;
}

}  // namespace engine
