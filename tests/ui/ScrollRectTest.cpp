// Scroll views after the finger lifts: inertia, the elastic return, clamping, and the
// normalised position with overscroll.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ScrollRect.h"
#include "ui/UiFixture.h"

namespace {

// A 400x400 vertical scroll view at the origin with 1000 units of content anchored to its top.
class ScrollRectTest : public testing_support::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    engine::Image* view = ImageRect(nullptr, "Scroll", 0, 0, 400, 400);
    scroll_ = view->GetGameObject().AddComponent<engine::ScrollRect>();
    scroll_->horizontal = false;
    content_ = Rect(&view->GetGameObject(), "Content", 0, 0, 400, 1000);
    content_->anchorMin = content_->anchorMax = {0, 1};
    content_->pivot = {0, 1};
    content_->anchoredPosition = {0, 0};
    scroll_->content.Reset(content_);
  }
  // Drags from y0 to y1 in steps of `step` pixels per frame, then lifts.
  void Fling(float y0, float y1, float step) {
    Down({200, y0});
    for (float y = y0 + step; step > 0 ? y <= y1 : y >= y1; y += step) MoveTo({200, y});
    Up({200, y1});
  }
  float Y() const { return content_->anchoredPosition.y; }

  engine::ScrollRect* scroll_ = nullptr;
  engine::RectTransform* content_ = nullptr;
};

TEST_F(ScrollRectTest, ReleasedContentKeepsMovingAndSlowsDown) {
  Fling(100, 300, 20);
  const float atRelease = Y();
  const float speed = scroll_->Velocity().y;
  ASSERT_GT(speed, 100.0f);
  Frames(10);
  EXPECT_GT(Y(), atRelease) << "inertia carries the content on";
  EXPECT_LT(scroll_->Velocity().y, speed) << "and it decelerates";
  Frames(600);
  EXPECT_EQ(scroll_->Velocity().y, 0.0f) << "it comes to rest";
}

TEST_F(ScrollRectTest, WithoutInertiaContentStopsWhereTheFingerLifts) {
  scroll_->inertia = false;
  Fling(100, 300, 20);
  const float atRelease = Y();
  Frames(10);
  EXPECT_EQ(Y(), atRelease);
}

TEST_F(ScrollRectTest, ContentPulledPastItsEdgeStretchesLessThanTheFingerAndSpringsBack) {
  scroll_->inertia = false;
  Fling(300, 100, -20);  // pulls the content down: its top leaves the view's top
  EXPECT_LT(Y(), 0.0f);
  EXPECT_GT(Y(), -180.0f) << "rubber band: less than the 180 dragged after the threshold";
  Frames(120);
  EXPECT_NEAR(Y(), 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, ClampedContentNeverLeavesItsLimits) {
  scroll_->movementType = engine::MovementType::Clamped;
  Fling(300, 100, -20);
  EXPECT_NEAR(Y(), 0.0f, 1e-3f);
  Fling(100, 1000, 50);
  Frames(200);
  EXPECT_LE(Y(), 600.0f + 1e-3f);
}

TEST_F(ScrollRectTest, NormalizedPositionRunsFromBottomToTopAndAllowsOverscroll) {
  // Vertical 1 = the content's top at the view's top (the start of a list).
  EXPECT_NEAR(scroll_->VerticalNormalizedPosition(), 1.0f, 1e-5f);
  const struct {
    float value, anchoredY;
  } cases[] = {{0.0f, 600.0f}, {0.5f, 300.0f}, {1.0f, 0.0f}, {1.05f, -30.0f}};
  for (const auto& c : cases) {
    scroll_->SetVerticalNormalizedPosition(c.value);
    EXPECT_NEAR(Y(), c.anchoredY, 1e-3f) << c.value;
    EXPECT_NEAR(scroll_->VerticalNormalizedPosition(), c.value, 1e-5f) << c.value;
  }
}

TEST_F(ScrollRectTest, AViewThatDoesNotScrollVerticallyIgnoresVerticalDrags) {
  scroll_->vertical = false;
  scroll_->horizontal = true;
  Fling(100, 300, 20);
  Frames(10);
  EXPECT_EQ(Y(), 0.0f);
}

}  // namespace
