/*
 * Updates the canvases before collecting nodes, so graphics draw from the current layout, in the
 * order collected. The frame hook runs the same update in the loop.
 */
#include "engine/ui/UiRenderer.h"

#include <vector>

#include "engine/core/Loop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTree.h"

namespace engine {

void UiRenderer::Draw(DrawList& list) {
  // Static, so the vector's storage can be reused between frames.
  static std::vector<UiNode> nodes;
  Canvas::ForceUpdateCanvases();
  UiTree::Collect(nodes);
  for (const UiNode& node : nodes) {
    GuardedCall("Draw", node.graphic, [&] { node.graphic->Draw(list, node); });
  }
}

void UiRenderer::AttachToLoop() {
  // After the tweens, which move UI elements.
  Loop::AddFrameHook([](float, float) { Canvas::ForceUpdateCanvases(); }, Loop::kServicesHook + 10);
}

}  // namespace engine
