// The placement of a UI element inside its parent's rectangle: anchors, pivot, anchored position
// and size, as on the object beside its Transform. Rectangles are worked out in screen pixels
// (bottom-left origin, y up, the input's convention) from the root canvas down; a rect's units are
// canvas units (the reference resolution), scaled to pixels by the canvas scaler and local scales.
// Rotation is not part of UI layout (spinners rotate their Transform only for drawing).
#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/render/ScreenRect.h"

namespace engine {

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f, 0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};

  template <class F>
  static void Describe(F& f) {
    f.Field("anchorMin", &RectTransform::anchorMin);
    f.Field("anchorMax", &RectTransform::anchorMax);
    f.Field("pivot", &RectTransform::pivot);
    f.Field("anchoredPosition", &RectTransform::anchoredPosition);
    f.Field("sizeDelta", &RectTransform::sizeDelta);
  }

  // Where the parent's rectangle lies on the screen and how many pixels one of its units is.
  struct Frame {
    ScreenRect rect;
    glm::vec2 scale{1.0f, 1.0f};  // pixels per unit (0 while a scale tween starts from 0)
    glm::vec2 units{0.0f, 0.0f};  // the rectangle's size in its own units
  };

  // This element's frame given its parent's (the layout pass walks down the tree with it).
  Frame Place(const Frame& parent) const;
  // The frame of the rectangle this element is laid out in: the parent RectTransform's, or the
  // screen (scaled by the canvas scaler of this element's canvas) for a root.
  Frame ParentFrame() const;
  Frame PixelFrame() const { return Place(ParentFrame()); }
  ScreenRect PixelRect() const { return PixelFrame().rect; }

  // Size in own units (the parent's size between the anchors plus sizeDelta).
  glm::vec2 Size() const { return SizeIn(ParentFrame()); }
  // The same, given the parent's frame (saves walking up the tree when it is known).
  glm::vec2 SizeIn(const Frame& parent) const { return parent.units * (anchorMax - anchorMin) + sizeDelta; }
  // Sets the size along one axis (0 = x, 1 = y) under the current anchors, the other untouched.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The pivot's screen position, in pixels (z = 0): the "world position" of a screen-space UI
  // element. Setting it moves anchoredPosition so the pivot lands there.
  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& screen);

  // The RectTransform of the parent object, or nullptr.
  RectTransform* ParentRect() const;
  // Screen point to this rectangle's local units, measured from its pivot.
  glm::vec2 ScreenToLocal(glm::vec2 screen) const;
};

}  // namespace engine
