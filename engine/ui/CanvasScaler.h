// Scales a root canvas so that its layout, made for a reference resolution (1080x1920 portrait),
// fits any window: the factor blends the width and height ratios in log space by
// matchWidthOrHeight (0 = match width, 1 = match height).
#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

class CanvasScaler : public Component {
 public:
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.0f;

  template <class F>
  static void Describe(F& f) {
    f.Field("referenceResolution", &CanvasScaler::referenceResolution);
    f.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
  }

  // Pixels per canvas unit on a screen of this size.
  float Factor(glm::ivec2 screen) const;
};

}  // namespace engine
