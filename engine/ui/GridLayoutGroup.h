// Lays its children out in a grid of equal cells, filling rows (or columns) from a start
// corner. The column (or row) count is fixed, or as many as fit (Flexible). The used block of
// cells is placed in the group by childAlignment.
#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
inline std::span<const EnumName<GridCorner>> EnumNames(GridCorner) {
  static const EnumName<GridCorner> names[] = {{GridCorner::UpperLeft, "UpperLeft"},
                                               {GridCorner::UpperRight, "UpperRight"},
                                               {GridCorner::LowerLeft, "LowerLeft"},
                                               {GridCorner::LowerRight, "LowerRight"}};
  return names;
}
inline std::span<const EnumName<GridAxis>> EnumNames(GridAxis) {
  static const EnumName<GridAxis> names[] = {{GridAxis::Horizontal, "Horizontal"}, {GridAxis::Vertical, "Vertical"}};
  return names;
}
inline std::span<const EnumName<GridConstraint>> EnumNames(GridConstraint) {
  static const EnumName<GridConstraint> names[] = {{GridConstraint::Flexible, "Flexible"},
                                                   {GridConstraint::FixedColumnCount, "FixedColumnCount"},
                                                   {GridConstraint::FixedRowCount, "FixedRowCount"}};
  return names;
}

class GridLayoutGroup : public LayoutGroup {
 public:
  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 spacing{0.0f, 0.0f};
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  template <class F>
  static void Describe(F& f) {
    LayoutGroup::Describe(f);
    f.Field("cellSize", &GridLayoutGroup::cellSize);
    f.Field("spacing", &GridLayoutGroup::spacing);
    f.Field("startCorner", &GridLayoutGroup::startCorner);
    f.Field("startAxis", &GridLayoutGroup::startAxis);
    f.Field("constraint", &GridLayoutGroup::constraint);
    f.Field("constraintCount", &GridLayoutGroup::constraintCount);
  }

  void SetLayout() override;
};

}  // namespace engine
