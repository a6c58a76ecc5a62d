// A scroll view: dragging moves the content inside the viewport; on release the content keeps
// its speed and slows down (inertia), and content pulled past its edges stretches with
// resistance and springs back (Elastic), stops at the edge (Clamped) or stays (Unrestricted).
// Drags reach it from the pointer routing or forwarded by a child's handler. The spring and the
// inertia run in its late frame callback on unscaled time.
#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class MovementType { Unrestricted, Elastic, Clamped };
inline std::span<const EnumName<MovementType>> EnumNames(MovementType) {
  static const EnumName<MovementType> names[] = {{MovementType::Unrestricted, "Unrestricted"},
                                                 {MovementType::Elastic, "Elastic"},
                                                 {MovementType::Clamped, "Clamped"}};
  return names;
}

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // none: the scroll view's own rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds the spring takes, about
  bool inertia = true;
  float decelerationRate = 0.135f;  // fraction of the speed left after one second

  template <class F>
  static void Describe(F& f) {
    f.Field("content", &ScrollRect::content);
    f.Field("viewport", &ScrollRect::viewport);
    f.Field("horizontal", &ScrollRect::horizontal);
    f.Field("vertical", &ScrollRect::vertical);
    f.Field("movementType", &ScrollRect::movementType);
    f.Field("elasticity", &ScrollRect::elasticity);
    f.Field("inertia", &ScrollRect::inertia);
    f.Field("decelerationRate", &ScrollRect::decelerationRate);
  }

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnLateFrame() override;
  void OnDisabled() override;

  // Content units per second.
  glm::vec2 Velocity() const { return velocity_; }
  void SetVelocity(glm::vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }
  bool IsDragging() const { return dragging_; }

  // 0 = content at its start (left / bottom), 1 = at its end; beyond 0..1 is overscroll.
  float HorizontalNormalizedPosition() const { return NormalizedPosition(0); }
  float VerticalNormalizedPosition() const { return NormalizedPosition(1); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

  // How far (in content units) the content must move to come back inside its limits.
  glm::vec2 CalculateOffset(glm::vec2 delta) const;

 private:
  struct Bounds {
    glm::vec2 min{0.0f}, max{0.0f};
  };
  RectTransform* View() const;
  // The view's and the content's rectangles in the view's units, relative to the view's corner.
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(float value, int axis);
  void SetContentAnchoredPosition(glm::vec2 position);
  static float RubberDelta(float overStretching, float viewSize);

  bool dragging_ = false;
  glm::vec2 velocity_{0.0f};
  glm::vec2 pointerStartLocal_{0.0f};
  glm::vec2 contentStart_{0.0f};
  glm::vec2 previousPosition_{0.0f};
};

}  // namespace engine
