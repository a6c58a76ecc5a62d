// Walks the enabled canvases in draw order and lists their graphics (UiNode) bottom to top:
// the one pass that drawing and pointer hits share, so what is hit is what is drawn.
#pragma once
#include <vector>

#include "engine/ui/UiNode.h"

namespace engine {

class Canvas;

class UiTree {
 public:
  // Clears out and fills it with the graphics of every enabled canvas layer, lowest first.
  // Skips inactive objects, disabled canvases (and their trees), disabled graphics. Allocates
  // only when out must grow.
  static void Collect(std::vector<UiNode>& out);
  // The same for one layer.
  static void CollectLayer(const Canvas& layer, std::vector<UiNode>& out);

  // The intersection of two rectangles (zero size when they do not meet).
  static ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b);
};

}  // namespace engine
