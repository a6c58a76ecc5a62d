/*
 * Keeps the enabled canvases in a shared list and derives from it the sorted list of layer roots.
 * Enabling and disabling maintain the first list; Layers rebuilds the second, which also gives
 * ForceUpdateCanvases its order.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas, "engine.ui.Canvas");

namespace {

struct CanvasState {
  std::vector<Canvas*> live;    // enabled canvases, in enable order
  std::vector<Canvas*> layers;  // layer roots, sorted
  unsigned long long nextOrder = 1;
  glm::ivec2 screen{1080, 1920};
};

CanvasState& State() {
  static CanvasState state;
  return state;
}

[[maybe_unused]] const bool g_reset = [] {
  AddEngineReset([] { Canvas::ResetForTests(); });
  return true;
}();

}  // namespace

void Canvas::OnEnabled() {
  // Enabling a canvas again gives it a higher number, so it moves behind others with the same
  // sortingOrder.
  enabledOrder_ = State().nextOrder++;
  State().live.push_back(this);
}

void Canvas::OnDisabled() {
  auto& live = State().live;
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

bool Canvas::IsLayerRoot() const {
  // An overriding canvas forms its own layer even when nested; otherwise a canvas on an ancestor
  // absorbs it.
  if (overrideSorting) return true;
  for (GameObject* o = GetGameObject().Parent(); o != nullptr; o = o->Parent()) {
    if (o->GetComponent<Canvas>() != nullptr) return false;
  }
  return true;
}

Canvas* Canvas::RootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (GameObject* o = GetGameObject().Parent(); o != nullptr; o = o->Parent()) {
    // No early exit: the last match on the way up is the topmost canvas. Unlike IsLayerRoot, this
    // ignores overrideSorting.
    if (Canvas* c = o->GetComponent<Canvas>()) root = c;
  }
  return root;
}

float Canvas::ScaleFactor() const {
  const CanvasScaler* scaler = RootCanvas()->GetGameObject().GetComponent<CanvasScaler>();
  // Without a scaler on the root canvas, the factor is 1.
  return scaler != nullptr ? scaler->Factor(ScreenSize()) : 1.0f;
}

glm::ivec2 Canvas::ScreenSize() { return State().screen; }

// Each side is at least 1 pixel: (0, 600) is stored as (1, 600).
void Canvas::SetScreenSize(glm::ivec2 pixels) { State().screen = glm::max(pixels, glm::ivec2(1)); }

// The returned list is shared and overwritten by the next call, so don't keep the reference.
const std::vector<Canvas*>& Canvas::Layers() {
  CanvasState& s = State();
  // Rebuilt on every call, so a changed sortingOrder shows in the same frame.
  s.layers.clear();
  for (Canvas* c : s.live) {
    if (c->IsLayerRoot()) s.layers.push_back(c);
  }
  // Insertion sort: a handful of canvases, and std::stable_sort may allocate.
  auto before = [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    // Enable order breaks ties: sorting orders 5, 0, 5 become 0, 5, 5, with the earlier-enabled 5
    // first.
    return a->enabledOrder_ < b->enabledOrder_;
  };
  for (size_t i = 1; i < s.layers.size(); ++i) {
    for (size_t j = i; j > 0 && before(s.layers[j], s.layers[j - 1]); --j) std::swap(s.layers[j], s.layers[j - 1]);
  }
  return s.layers;
}

void Canvas::ForceUpdateCanvases() {
  for (Canvas* c : Layers()) {
    LayoutRebuilder::ForceRebuildLayoutImmediate(c->GetGameObject());
  }
}

void Canvas::ResetForTests() {
  CanvasState& s = State();
  s.live.clear();
  s.layers.clear();
  s.nextOrder = 1;
  s.screen = {1080, 1920};
}

}  // namespace engine
