/*
 * Works out UI rectangles on demand by recursion: a frame is placed in its parent's frame, up to
 * an element without a RectTransform parent, where the screen size and canvas scale are the start.
 * Frames are not cached here, so a query walks up the tree and sees the fields as they are now.
 * The setters solve the placement backwards and write sizeDelta or anchoredPosition.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectTransform, "engine.ui.RectTransform");

RectTransform* RectTransform::ParentRect() const {
  GameObject* parent = GetGameObject().Parent();
  return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

RectTransform::Frame RectTransform::ParentFrame() const {
  if (const RectTransform* parent = ParentRect()) return parent->PixelFrame();
  Frame screen;
  const glm::ivec2 size = Canvas::ScreenSize();
  screen.rect = ScreenRect{0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)};
  const Canvas* canvas = GetGameObject().GetComponent<Canvas>();
  const float factor = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
  screen.scale = glm::vec2(factor);
  // A screen 1920 pixels wide at factor 2 is 960 units wide.
  screen.units = glm::vec2(size) / factor;
  return screen;
}

RectTransform::Frame RectTransform::Place(const Frame& parent) const {
  // A root canvas covers the screen whatever its own fields say.
  if (ParentRect() == nullptr && GetGameObject().GetComponent<Canvas>() != nullptr) return parent;
  const glm::vec2 parentSize{parent.rect.width, parent.rect.height};
  // Anchors 0..1 in a parent of 400 units with sizeDelta -20 give 380; equal anchors leave
  // sizeDelta as the whole size.
  const glm::vec2 size = parent.units * (anchorMax - anchorMin) + sizeDelta;
  // The point anchoredPosition is measured from, in pixels: the pivot's fraction of the way
  // between the anchors.
  const glm::vec2 anchorRef = parent.rect.Min() + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot);
  const glm::vec2 pivotPixel = anchorRef + anchoredPosition * parent.scale;
  const glm::vec3& local = GetGameObject().GetTransform().LocalScale();
  Frame out;
  // The local scale joins in only after the pivot has been placed with the parent's scale, so
  // scaling an element resizes it around its pivot without moving it.
  out.scale = parent.scale * glm::vec2(local.x, local.y);
  out.units = size;
  const glm::vec2 pixelSize = size * out.scale;
  const glm::vec2 min = pivotPixel - pivot * pixelSize;
  out.rect = ScreenRect{min.x, min.y, pixelSize.x, pixelSize.y};
  return out;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  // The size formula of Place solved for sizeDelta: 300 wanted between anchors 0..1 of a 400-unit
  // parent gives -100.
  sizeDelta[axis] = size - ParentFrame().units[axis] * (anchorMax[axis] - anchorMin[axis]);
}

glm::vec3 RectTransform::Position() const {
  const Frame frame = PixelFrame();
  const glm::vec2 p = frame.rect.Min() + glm::vec2(frame.rect.width, frame.rect.height) * pivot;
  return {p.x, p.y, 0.0f};
}

void RectTransform::SetPosition(const glm::vec3& screen) {
  const glm::vec3 now = Position();
  const Frame parent = ParentFrame();
  if (parent.scale.x == 0.0f || parent.scale.y == 0.0f) return;  // a collapsed parent has no position to solve for
  // The pixel gap is turned into parent units, the ones anchoredPosition is in: 50 pixels at scale
  // 2 add 25.
  anchoredPosition += (glm::vec2(screen.x, screen.y) - glm::vec2(now.x, now.y)) / parent.scale;
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
  const Frame frame = PixelFrame();
  const glm::vec2 pivotPixel = frame.rect.Min() + glm::vec2(frame.rect.width, frame.rect.height) * pivot;
  // A collapsed rectangle cannot be divided by, so the point counts as being on the pivot.
  if (frame.scale.x == 0.0f || frame.scale.y == 0.0f) return glm::vec2(0.0f);
  return (screen - pivotPixel) / frame.scale;
}

}  // namespace engine
