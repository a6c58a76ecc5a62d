/*
 * Lays children out one after another along mainAxis and aligns each on the other axis. A first
 * pass totals sizes and spacing to find the spare room; a second sets positions. Spare room goes
 * either into the children's slots or into the start position, not both.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::Arrange(int mainAxis) {
  RectTransform* self = GetGameObject().GetComponent<RectTransform>();
  if (self == nullptr) return;
  const std::span<RectTransform* const> children = Children();
  if (children.empty()) return;
  const int crossAxis = 1 - mainAxis;
  const RectTransform::Frame frame = self->PixelFrame();
  const glm::vec2 inner = InnerSize(frame);
  const glm::vec2 start{padding.left, padding.top};
  const bool control[2] = {childControlWidth, childControlHeight};
  const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
  const float n = static_cast<float>(children.size());

  float total = spacing * (n - 1.0f);
  for (RectTransform* child : children) total += child->SizeIn(frame)[mainAxis];
  const float spare = inner[mainAxis] - total;
  const bool share = expand[mainAxis] && spare > 0.0f;
  // Three children of 100 with spacing 20 in 400 leave 60 spare, so each gets 20 more.
  const float extra = share ? spare / n : 0.0f;
  // When the children overflow, spare is negative and alignment moves the start back: -40 at a
  // factor of 0.5 starts 20 earlier.
  float pos = start[mainAxis] + (share ? 0.0f : spare * AlignmentOnAxis(mainAxis));

  for (RectTransform* child : children) {
    const glm::vec2 own = child->SizeIn(frame);
    // Along the row.
    if (control[mainAxis]) {
      const float size = own[mainAxis] + extra;
      SetChildAlongAxis(*child, mainAxis, pos, size);
      pos += size + spacing;
    } else {
      const float slot = own[mainAxis] + extra;
      SetChildAlongAxis(*child, mainAxis, pos + (slot - own[mainAxis]) * AlignmentOnAxis(mainAxis), own[mainAxis]);
      // Advances by the whole slot, not the child's own size, which keeps the slots equally
      // widened.
      pos += slot + spacing;
    }
    // Across it.
    const float crossSize = control[crossAxis] && expand[crossAxis] ? inner[crossAxis] : own[crossAxis];
    SetChildAlongAxis(*child, crossAxis, start[crossAxis] + (inner[crossAxis] - crossSize) * AlignmentOnAxis(crossAxis),
                      crossSize);
  }
}

}  // namespace engine
