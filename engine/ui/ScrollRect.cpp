/*
 * Moves a content rectangle behind a view. The drag handlers place it from the pointer's total
 * travel; OnLateFrame measures its speed during the drag, then carries it on by inertia or springs
 * it back after release. CalculateOffset is their shared measure of how far the content is out of
 * bounds, and SetContentAnchoredPosition holds the axes that are switched off. The normalized
 * position maps the hidden length to 0..1 for callers that scroll directly.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ScrollRect, "engine.ui.ScrollRect");

namespace {

// Critically damped spring towards target (the usual smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps a zero smoothTime from dividing by zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // No overshoot past the target.
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    velocity = dt > 0.0f ? (result - target) / dt : 0.0f;
  }
  return result;
}

}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetGameObject().GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  const RectTransform* view = View();
  if (view == nullptr) return {};
  // View units with the origin at the view's bottom-left corner; ContentBounds uses the same
  // space, so the two can be compared directly.
  return {glm::vec2(0.0f), view->PixelFrame().units};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  const RectTransform* view = View();
  const RectTransform* c = content.Get();
  if (view == nullptr || c == nullptr) return {};
  const RectTransform::Frame viewFrame = view->PixelFrame();
  const ScreenRect r = c->PixelRect();
  if (viewFrame.scale.x == 0.0f || viewFrame.scale.y == 0.0f) return {};
  const glm::vec2 min = (r.Min() - viewFrame.rect.Min()) / viewFrame.scale;
  const glm::vec2 max = (r.Max() - viewFrame.rect.Min()) / viewFrame.scale;
  return {min, max};
}

// Returns the correction to add after moving by delta, 0 on an axis that is off or within bounds.
// Content 0..300 in a view 0..100 moved by 20 starts at 20, so the correction is -20.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
  glm::vec2 offset{0.0f};
  if (movementType == MovementType::Unrestricted) return offset;
  const Bounds view = ViewBounds();
  Bounds c = ContentBounds();
  const bool axes[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!axes[axis]) continue;
    const float min = c.min[axis] + delta[axis], max = c.max[axis] + delta[axis];
    // Content smaller than the view sits at the view's start (top for vertical lists).
    if (max - min < view.max[axis] - view.min[axis]) {
      if (axis == 0) {
        offset[axis] = view.min[axis] - min;
      } else {
        // With y up the top is the max edge: content 0..40 in a view 0..100 is lifted by 60.
        offset[axis] = view.max[axis] - max;
      }
      continue;
    }
    // The content is at least as long as the view here, so at most one edge can have a gap.
    if (min > view.min[axis]) {
      offset[axis] = view.min[axis] - min;
    } else if (max < view.max[axis]) {
      offset[axis] = view.max[axis] - max;
    }
  }
  return offset;
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // Grows ever more slowly and stays below viewSize: in a view of 100, a pull of 100 gives (1 - 1
  // / 1.55) * 100, about 35.5.
  return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretching < 0.0f ? -1.0f : 1.0f);
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
  RectTransform* c = content.Get();
  if (c == nullptr) return;
  if (!horizontal) position.x = c->anchoredPosition.x;
  if (!vertical) position.y = c->anchoredPosition.y;
  c->anchoredPosition = position;
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  const RectTransform* view = View();
  if (view == nullptr || content.Get() == nullptr || !IsActiveAndEnabled()) return;
  velocity_ = glm::vec2(0.0f);
  // Both starting points are kept so that OnDrag can work from the total travel; a correction made
  // in one event then does not build up in the next.
  pointerStartLocal_ = view->ScreenToLocal(data.position);
  contentStart_ = content->anchoredPosition;
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  const RectTransform* view = View();
  RectTransform* c = content.Get();
  if (!dragging_ || view == nullptr || c == nullptr || !IsActiveAndEnabled()) return;
  const glm::vec2 pointerDelta = view->ScreenToLocal(data.position) - pointerStartLocal_;
  glm::vec2 position = contentStart_ + pointerDelta;
  // CalculateOffset measures from where the content is now, so it gets the step from there, not
  // the travel since the drag began.
  const glm::vec2 offset = CalculateOffset(position - c->anchoredPosition);
  position += offset;
  if (movementType == MovementType::Elastic) {
    const Bounds viewBounds = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
      if (offset[axis] != 0.0f) {
        // The offset has already put the content back on the edge; this lets it stray again by the
        // damped amount. Pulled 20 past the edge of a 100-unit view, it rests about 9.9 past it.
        position[axis] -= RubberDelta(offset[axis], viewBounds.max[axis] - viewBounds.min[axis]);
      }
    }
  }
  SetContentAnchoredPosition(position);
}

// The velocity is left as it is, for OnLateFrame to use up.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisabled() {
  // Without this reset, old speed would move the content again once the component is enabled.
  dragging_ = false;
  velocity_ = glm::vec2(0.0f);
}

void ScrollRect::OnLateFrame() {
  RectTransform* c = content.Get();
  if (c == nullptr) return;
  const float dt = Time::UnscaledDeltaTime();
  // The speed measurement below divides by dt.
  if (dt <= 0.0f) return;
  const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
  if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
    glm::vec2 position = c->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
        float speed = velocity_[axis];
        // The spring aims at the in-bounds position and takes up the speed left from the drag.
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
        if (std::fabs(speed) < 1.0f) speed = 0.0f;
        velocity_[axis] = speed;
      } else if (inertia) {
        // The rate is the share of speed left after one second, and the power fits it to the frame
        // length: 0.25 over half a second leaves half.
        velocity_[axis] *= std::pow(decelerationRate, dt);
        // Multiplying alone would approach zero without settling, so less than one unit per second
        // counts as stopped.
        if (std::fabs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0.0f;
      }
    }
    // Applied once both axes have moved, so a clamped list stops at its edge within the same
    // frame.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition);
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia) {
    const glm::vec2 newVelocity = (c->anchoredPosition - previousPosition_) / dt;
    // Blends towards the latest speed to even out jerky pointer input: a 0.02 s frame moves it a
    // fifth of the way, one of 0.1 s or more takes it whole.
    velocity_ += (newVelocity - velocity_) * std::min(1.0f, dt * 10.0f);
  }
  // Recorded outside drags too, so the first frame of a drag measures only its own movement.
  previousPosition_ = c->anchoredPosition;
}

float ScrollRect::NormalizedPosition(int axis) const {
  const Bounds view = ViewBounds();
  const Bounds c = ContentBounds();
  const float hidden = (c.max[axis] - c.min[axis]) - (view.max[axis] - view.min[axis]);
  // With nothing hidden there is no range to divide by, so the answer is one of the two ends.
  if (hidden <= 0.0f) return c.min[axis] > view.min[axis] ? 1.0f : 0.0f;
  // 0 has the min edges together and 1 the max edges, so 1 is the top of a vertical list. Content
  // -50..150 in a view 0..100 hides 100 and gives 0.5.
  return (view.min[axis] - c.min[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* ct = content.Get();
  if (ct == nullptr) return;
  const Bounds view = ViewBounds();
  const Bounds c = ContentBounds();
  const float hidden = (c.max[axis] - c.min[axis]) - (view.max[axis] - view.min[axis]);
  // NormalizedPosition solved for the content's min edge; value is not clamped, so one outside
  // 0..1 goes past the ends.
  const float wantedMin = view.min[axis] - value * hidden;
  const float delta = wantedMin - c.min[axis];
  if (std::fabs(delta) > 0.0001f) {
    // Bounds are in view units; the content moves in its parent's units (the same when the
    // content sits directly in the view, as it does in a scroll view).
    ct->anchoredPosition[axis] += delta;
    // Leftover inertia would otherwise carry the content away from the position just set.
    velocity_[axis] = 0.0f;
  }
}

}  // namespace engine
