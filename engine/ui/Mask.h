// Cuts the drawing and the pointer hits of its object's children to its rectangle. The object's
// own graphic is drawn only when showMaskGraphic; it still takes pointer hits either way.
#pragma once
#include "engine/core/Component.h"

namespace engine {

class Mask : public Component {
 public:
  bool showMaskGraphic = true;

  template <class F>
  static void Describe(F& f) {
    f.Field("showMaskGraphic", &Mask::showMaskGraphic);
  }
};

}  // namespace engine
