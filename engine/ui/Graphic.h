// Base of everything a canvas draws (images, text): a colour and whether it takes pointer hits.
// A disabled graphic is neither drawn nor hit.
#pragma once
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/ScreenRect.h"

namespace engine {

class DrawList;
struct UiNode;

class Graphic : public Component {
 public:
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  bool raycastTarget = true;

  template <class F>
  static void Describe(F& f) {
    f.Field("color", &Graphic::color);
    f.Field("raycastTarget", &Graphic::raycastTarget);
  }

  // Appends this graphic's quads or text runs to the list, at the node's rectangle, with its
  // colour times the node's group alpha, cut to the node's mask rectangle. Called by UiRenderer
  // once per frame per drawn graphic; must not allocate.
  virtual void Draw(DrawList& list, const UiNode& node) const = 0;

  // Whether a screen point inside the node's rectangle hits this graphic.
  virtual bool HitTest(glm::vec2 /*screen*/, const UiNode& /*node*/) const { return true; }

  void SetAlpha(float alpha) { color.a = alpha; }
};

}  // namespace engine
