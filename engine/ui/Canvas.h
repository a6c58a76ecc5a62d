// A screen-space overlay canvas: the root of a UI tree drawn over the 3D scene, in the order of
// sortingOrder (higher on top; equal orders in the order the canvases were enabled). A nested
// canvas with overrideSorting is drawn and hit-tested as its own layer with its own order.
// Disabling the canvas component hides its tree (nested canvases included) from drawing and
// pointer hits while the objects stay active: their components keep their callbacks and routines.
#pragma once
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  bool overrideSorting = false;

  template <class F>
  static void Describe(F& f) {
    f.Field("sortingOrder", &Canvas::sortingOrder);
    f.Field("overrideSorting", &Canvas::overrideSorting);
  }

  void OnEnabled() override;
  void OnDisabled() override;

  // A canvas that starts a layer of its own: a root one or one that overrides sorting.
  bool IsLayerRoot() const;
  // The outermost canvas above (or at) this one.
  Canvas* RootCanvas() const;
  // Pixels per canvas unit: the root's canvas scaler factor, 1 without one.
  float ScaleFactor() const;

  // The window's size in pixels (the renderer sets it every frame; 1080x1920 until then).
  static glm::ivec2 ScreenSize();
  static void SetScreenSize(glm::ivec2 pixels);

  // Enabled canvases that start a layer, in draw order (lowest sortingOrder first). Valid until
  // the next call; does not allocate once the list has grown.
  static const std::vector<Canvas*>& Layers();
  // Runs every layout group of every enabled canvas now (see LayoutRebuilder).
  static void ForceUpdateCanvases();

  static void ResetForTests();

 private:
  unsigned long long enabledOrder_ = 0;
};

}  // namespace engine
