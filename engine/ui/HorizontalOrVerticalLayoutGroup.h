// Shared logic of the horizontal and vertical layout groups: children in a row (or column) with
// spacing. Along the row, each child keeps its size unless the group controls sizes and
// force-expands, which shares the spare room among them; force-expand without size control
// spreads the children over equal slots instead. Across the row, a controlled and expanded
// child fills the group; otherwise it keeps its size, placed by childAlignment.
#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  template <class F>
  static void Describe(F& f) {
    LayoutGroup::Describe(f);
    f.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
    f.Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
    f.Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
    f.Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
    f.Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
  }

 protected:
  // axis 0: a row; axis 1: a column.
  void Arrange(int mainAxis);
};

}  // namespace engine
