/*
 * Turns an image into at most one draw-list call: a filled sprite, a solid quad or a textured
 * quad. Draw narrows the rectangle and its texture region in step, first by the fill and then by
 * the mask, and drops what ends up empty. VisibleRect gives the same fill cut without drawing.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/UiTree.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Image, "engine.ui.Image");

// NaN would pass through std::clamp unchanged, as comparisons with it are false, so it becomes an
// empty fill first.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

ScreenRect Image::VisibleRect(const ScreenRect& rect) const {
  if (type != ImageType::Filled) return rect;
  return ImageFill::Apply(rect, sprite.uvMin, sprite.uvMax, fillMethod, fillOrigin, fillAmount_).rect;
}

void Image::Draw(DrawList& list, const UiNode& node) const {
  glm::vec4 tint = color;
  tint.a *= node.alpha;
  if (tint.a <= 0.0f) return;
  // AddFilledSprite is given no clip rectangle, so a fill under a mask is cut below instead.
  if (type == ImageType::Filled && !node.clipped) {
    // The back end cuts the fill, and the list keeps the fraction for whoever inspects it.
    list.AddFilledSprite(node.rect, sprite, tint, fillMethod, fillOrigin, fillAmount_);
    return;
  }
  ImageFill::Result part{node.rect, sprite.uvMin, sprite.uvMax};
  if (type == ImageType::Filled) {
    part = ImageFill::Apply(node.rect, sprite.uvMin, sprite.uvMax, fillMethod, fillOrigin, fillAmount_);
  }
  if (node.clipped) {
    // Cut the quad to the mask and the texture region with it, so the image is cut, not squeezed.
    const ScreenRect cut = UiTree::Intersect(part.rect, node.clip);
    if (part.rect.width > 0.0f && part.rect.height > 0.0f) {
      const glm::vec2 uvSize = part.uvMax - part.uvMin;
      // t0 and t1 are the corners of the cut as fractions of the uncut quad: 100 wide from x = 0,
      // cut to 25..75, gives 0.25 and 0.75, half the texture's width.
      const glm::vec2 t0 = (cut.Min() - part.rect.Min()) / glm::vec2(part.rect.width, part.rect.height);
      const glm::vec2 t1 = (cut.Max() - part.rect.Min()) / glm::vec2(part.rect.width, part.rect.height);
      // Kept aside because uvMax on the next line still needs the old uvMin.
      const glm::vec2 uv0 = part.uvMin + uvSize * t0;
      part.uvMax = part.uvMin + uvSize * t1;
      part.uvMin = uv0;
    }
    part.rect = cut;
  }
  if (part.rect.width <= 0.0f || part.rect.height <= 0.0f) return;
  if (!sprite.texture) {
    list.AddSolidQuad(part.rect, tint);
    return;
  }
  Sprite shown = sprite;
  shown.uvMin = part.uvMin;
  shown.uvMax = part.uvMax;
  list.AddSprite(part.rect, shown, tint);
}

}  // namespace engine
