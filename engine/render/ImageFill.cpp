/*
 * Cuts a rectangle and its texture region by the same fraction along one axis, leaving the other
 * axis untouched.
 */
#include "engine/render/ImageFill.h"

#include <algorithm>

namespace engine {

ImageFill::Result ImageFill::Apply(const ScreenRect& rect, glm::vec2 uvMin, glm::vec2 uvMax, FillMethod method,
                                   FillOrigin origin, float amount) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  Result r{rect, uvMin, uvMax};
  const int axis = method == FillMethod::Horizontal ? 0 : 1;
  float& pos = axis == 0 ? r.rect.x : r.rect.y;
  float& size = axis == 0 ? r.rect.width : r.rect.height;
  const float full = size;
  size = full * amount;
  if (origin == FillOrigin::Start) {
    r.uvMax[axis] = uvMin[axis] + (uvMax[axis] - uvMin[axis]) * amount;
  } else {
    // Width 200 at 0.25 leaves 50 and moves x by 150, so the right edge stays put.
    pos += full - size;
    r.uvMin[axis] = uvMax[axis] - (uvMax[axis] - uvMin[axis]) * amount;
  }
  return r;
}

}  // namespace engine
