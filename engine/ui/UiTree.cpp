/*
 * Builds the flat bottom-to-top list of graphics for each canvas layer by walking the object tree
 * depth first. Collect clears the list and hands each layer to CollectLayer, which works out the
 * frame, clip, alpha and raycast state the layer starts from, then passes them to Walk. Walk
 * updates its own copy of that state at each object, lists the object's graphic, and recurses into
 * the children, so a parent always comes before its children.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct WalkState {
  RectTransform::Frame frame;
  ScreenRect clip;
  bool clipped = false;
  float alpha = 1.0f;
  bool blocks = true;
};

// The state is taken by value, so what one child changes reaches its own subtree but not its
// siblings.
void Walk(const GameObject& object, const Canvas& layer, WalkState state, std::vector<UiNode>& out) {
  if (!object.ActiveInHierarchy()) return;
  const Graphic* graphic = nullptr;
  const Mask* mask = nullptr;
  for (const auto& c : object.Components()) {
    Component* component = c.get();
    if (auto* canvas = dynamic_cast<const Canvas*>(component); canvas != nullptr && canvas != &layer) {
      // A canvas with overrideSorting is left out here because it is collected as a separate
      // layer; walking it too would list its graphics twice.
      if (!canvas->Enabled() || canvas->overrideSorting) return;  // hidden, or a layer of its own
    } else if (auto* rect = dynamic_cast<const RectTransform*>(component)) {
      state.frame = rect->Place(state.frame);
    } else if (auto* group = dynamic_cast<const CanvasGroup*>(component); group != nullptr && group->Enabled()) {
      state.alpha *= group->alpha;
      state.blocks = state.blocks && group->blocksRaycasts;
    } else if (auto* g = dynamic_cast<const Graphic*>(component); g != nullptr && g->Enabled() && graphic == nullptr) {
      graphic = g;
    } else if (auto* m = dynamic_cast<const Mask*>(component); m != nullptr && m->Enabled()) {
      mask = m;
    }
  }
  // The graphic is listed only after the whole component loop, so a CanvasGroup or RectTransform
  // placed after it on the same object still counts.
  if (graphic != nullptr) {
    UiNode node;
    node.graphic = graphic;
    node.rect = state.frame.rect;
    node.clip = state.clip;
    node.clipped = state.clipped;
    node.alpha = state.alpha;
    node.blocksRaycasts = state.blocks;
    node.pixelScale = state.frame.scale.y;
    // The hidden mask graphic stays in the list at zero alpha instead of being dropped.
    if (mask != nullptr && !mask->showMaskGraphic) node.alpha = 0.0f;
    out.push_back(node);
  }
  // The clip narrows after the mask's own graphic was listed, so a mask limits its children and
  // not itself.
  if (mask != nullptr) {
    state.clip = state.clipped ? UiTree::Intersect(state.clip, state.frame.rect) : state.frame.rect;
    state.clipped = true;
  }
  for (const auto& child : object.Children()) Walk(*child, layer, state, out);
}

}  // namespace

// Appends to out without clearing it, which Collect relies on to gather several layers.
void UiTree::CollectLayer(const Canvas& layer, std::vector<UiNode>& out) {
  const GameObject& root = layer.GetGameObject();
  WalkState state;
  if (const RectTransform* rect = root.GetComponent<RectTransform>()) {
    // The parent's frame is the start because Walk places the root's own RectTransform itself;
    // starting from the root's frame would apply it twice.
    state.frame = rect->ParentFrame();
  } else {
    const glm::ivec2 size = Canvas::ScreenSize();
    state.frame.rect = ScreenRect{0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)};
    state.frame.scale = glm::vec2(layer.ScaleFactor());
    // A 1920x1080 screen at scale factor 2 gives 960x540 units.
    state.frame.units = glm::vec2(size) / layer.ScaleFactor();
  }
  // A layer nested under groups and masks keeps their effect, and hides with a hidden canvas.
  for (const GameObject* o = root.Parent(); o != nullptr; o = o->Parent()) {
    if (const Canvas* outer = o->GetComponent<Canvas>(); outer != nullptr && !outer->Enabled()) return;
    if (const CanvasGroup* group = o->GetComponent<CanvasGroup>(); group != nullptr && group->Enabled()) {
      state.alpha *= group->alpha;
      state.blocks = state.blocks && group->blocksRaycasts;
    }
    if (const Mask* m = o->GetComponent<Mask>(); m != nullptr && m->Enabled()) {
      if (const RectTransform* r = o->GetComponent<RectTransform>()) {
        state.clip = state.clipped ? Intersect(state.clip, r->PixelRect()) : r->PixelRect();
        state.clipped = true;
      }
    }
  }
  Walk(root, layer, state, out);
}

void UiTree::Collect(std::vector<UiNode>& out) {
  out.clear();
  for (const Canvas* layer : Canvas::Layers()) CollectLayer(*layer, out);
}

// For {0, 0, 100, 50} and {80, 20, 60, 60} the edges are 80..100 and 20..50, giving {80, 20, 20,
// 30}.
ScreenRect UiTree::Intersect(const ScreenRect& a, const ScreenRect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return ScreenRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace engine
