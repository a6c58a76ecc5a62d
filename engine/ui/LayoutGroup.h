// Base of the layout groups: places the active children (with a RectTransform) of its object
// inside its rectangle less the padding. Children are anchored to the group's top-left corner
// and keep their pivots. Layout runs when LayoutRebuilder runs it (every frame before drawing
// and before pointer hits, or at once when forced), parents before children.
#pragma once
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Where children sit when they do not fill the group: rows top to bottom, columns left to right.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
inline std::span<const EnumName<TextAnchor>> EnumNames(TextAnchor) {
  static const EnumName<TextAnchor> names[] = {
      {TextAnchor::UpperLeft, "UpperLeft"},     {TextAnchor::UpperCenter, "UpperCenter"},
      {TextAnchor::UpperRight, "UpperRight"},   {TextAnchor::MiddleLeft, "MiddleLeft"},
      {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
      {TextAnchor::LowerLeft, "LowerLeft"},     {TextAnchor::LowerCenter, "LowerCenter"},
      {TextAnchor::LowerRight, "LowerRight"}};
  return names;
}

struct RectOffset {
  float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;

  template <class F>
  static void Describe(F& f) {
    f.Field("left", &RectOffset::left);
    f.Field("right", &RectOffset::right);
    f.Field("top", &RectOffset::top);
    f.Field("bottom", &RectOffset::bottom);
  }
};

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  template <class F>
  static void Describe(F& f) {
    f.Field("padding", &LayoutGroup::padding);
    f.Field("childAlignment", &LayoutGroup::childAlignment);
  }

  // Places the children now.
  virtual void SetLayout() = 0;

 protected:
  // The children taking part, in sibling order (reuses one buffer).
  std::span<RectTransform* const> Children();
  // The group's size in its own units (from its frame) less the padding.
  glm::vec2 InnerSize(const RectTransform::Frame& self) const;
  // 0 = start, 0.5 = middle, 1 = end along an axis (x: left to right, y: top to bottom).
  float AlignmentOnAxis(int axis) const;
  // Puts a child at `pos` from the group's top-left corner (x right, y down) with `size`.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

 private:
  std::vector<RectTransform*> children_;
};

}  // namespace engine
