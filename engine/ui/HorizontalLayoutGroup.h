// Lays its children out in a row, left to right (see HorizontalOrVerticalLayoutGroup).
#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void SetLayout() override { Arrange(0); }
};

}  // namespace engine
