// Lays its children out in a column, top to bottom (see HorizontalOrVerticalLayoutGroup).
#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void SetLayout() override { Arrange(1); }
};

}  // namespace engine
