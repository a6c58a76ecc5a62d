/*
 * Supplies the steps a derived group builds its layout from: gather the children, measure the room
 * inside the padding, read the alignment, then write each child's anchors, size and position.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The span views children_, so the next call overwrites it.
std::span<RectTransform* const> LayoutGroup::Children() {
  children_.clear();
  for (const auto& child : GetGameObject().Children()) {
    if (!child->ActiveSelf() || child->IsDestroyPending()) continue;
    if (auto* rect = child->GetComponent<RectTransform>()) children_.push_back(rect);
  }
  return children_;
}

glm::vec2 LayoutGroup::InnerSize(const RectTransform::Frame& self) const {
  const glm::vec2 size = self.units;
  return {size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  const int a = static_cast<int>(childAlignment);
  // Relies on the enum listing three columns per row: MiddleRight is 5, so x gives 2 * 0.5 = 1 and
  // y gives 1 * 0.5 = 0.5.
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  const float anchor = axis == 0 ? 0.0f : 1.0f;
  child.anchorMin[axis] = anchor;
  child.anchorMax[axis] = anchor;
  child.sizeDelta[axis] = size;
  // UI y points up while pos counts down, hence the minus signs: pos 10, size 20 and pivot 0.5
  // give -20, the child's centre.
  child.anchoredPosition[axis] = axis == 0 ? pos + size * child.pivot.x : -pos - size * (1.0f - child.pivot.y);
}

}  // namespace engine
