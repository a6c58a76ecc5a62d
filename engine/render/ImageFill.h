// The visible part of a filled image (progress bars, timers): the rectangle and texture region
// that remain when only `amount` of the image is shown, growing from one edge.
#pragma once
#include <glm/glm.hpp>

#include "engine/render/ScreenRect.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical };
// Start = from the left (horizontal) or bottom (vertical); End = from the right or top.
enum class FillOrigin { Start, End };

class ImageFill {
 public:
  struct Result {
    ScreenRect rect;
    glm::vec2 uvMin, uvMax;
  };
  // amount is clamped to 0..1; the texture is cut, not squeezed, so the image keeps its look.
  static Result Apply(const ScreenRect& rect, glm::vec2 uvMin, glm::vec2 uvMax, FillMethod method, FillOrigin origin,
                      float amount);
};

}  // namespace engine
