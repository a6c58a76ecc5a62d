/*
 * Places children in equal cells by index. It settles the cell counts per axis, then the block the
 * children occupy, then the block's aligned origin inside the padding, and last each child's cell.
 * Children fill lines of perLine cells along startAxis, and the start corner only mirrors indices
 * within that block.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(GridLayoutGroup, "engine.ui.GridLayoutGroup");

void GridLayoutGroup::SetLayout() {
  RectTransform* self = GetGameObject().GetComponent<RectTransform>();
  if (self == nullptr) return;
  const std::span<RectTransform* const> children = Children();
  if (children.empty()) return;
  const int n = static_cast<int>(children.size());
  const glm::vec2 inner = InnerSize(self->PixelFrame());
  const int fixed = std::max(1, constraintCount);
  auto fitting = [&](int axis) {
    const float step = cellSize[axis] + spacing[axis];
    // A step of zero or less cannot be divided by meaningfully, so all children count as fitting.
    if (step <= 0.0f) return n;
    // The last cell needs no spacing after it, so one spacing is added to the room: 320 wide with
    // cells of 100 and spacing 10 gives 330 / 110 = 3. The small addend keeps float error from
    // losing an exact fit.
    return std::max(1, static_cast<int>(std::floor((inner[axis] + spacing[axis] + 0.001f) / step)));
  };
  int countX = 0, countY = 0;
  switch (constraint) {
    case GridConstraint::FixedColumnCount:
      countX = fixed;
      // Division rounded up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
      countY = (n + fixed - 1) / fixed;
      break;
    case GridConstraint::FixedRowCount:
      countY = fixed;
      countX = (n + fixed - 1) / fixed;
      break;
    case GridConstraint::Flexible:
      countX = fitting(0);
      countY = fitting(1);
      break;
  }
  int perLine = 0, usedX = 0, usedY = 0;
  if (startAxis == GridAxis::Horizontal) {
    perLine = countX;
    // Limited to the children present, so 2 children with room for 5 columns are aligned as a
    // block of 2.
    usedX = std::clamp(countX, 1, n);
    usedY = std::clamp(countY, 1, (n + perLine - 1) / perLine);
  } else {
    perLine = countY;
    usedY = std::clamp(countY, 1, n);
    usedX = std::clamp(countX, 1, (n + perLine - 1) / perLine);
  }
  const glm::vec2 used{usedX * cellSize.x + (usedX - 1) * spacing.x, usedY * cellSize.y + (usedY - 1) * spacing.y};
  const glm::vec2 origin{padding.left + (inner.x - used.x) * AlignmentOnAxis(0),
                         padding.top + (inner.y - used.y) * AlignmentOnAxis(1)};
  const bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
  const bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int x = startAxis == GridAxis::Horizontal ? i % perLine : i / perLine;
    int y = startAxis == GridAxis::Horizontal ? i / perLine : i % perLine;
    // Mirrors the column: with 3 used, column 0 becomes 2.
    if (fromRight) x = usedX - 1 - x;
    if (fromBottom) y = usedY - 1 - y;
    SetChildAlongAxis(*children[i], 0, origin.x + (cellSize.x + spacing.x) * x, cellSize.x);
    SetChildAlongAxis(*children[i], 1, origin.y + (cellSize.y + spacing.y) * y, cellSize.y);
  }
}

}  // namespace engine
