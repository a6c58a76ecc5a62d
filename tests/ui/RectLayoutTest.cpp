// Rect transforms, the canvas scaler and the layout groups: where elements land in pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/core/Routine.h"
#include "ui/UiFixture.h"

namespace {

using engine::RectTransform;
using engine::ScreenRect;

// Compares within a thousandth of a pixel, since the rects come from float arithmetic. Failures
// point at lines in this helper, so pass `what` when one test checks several rects.
void ExpectRect(const ScreenRect& r, float x, float y, float w, float h, const std::string& what = "") {
  EXPECT_NEAR(r.x, x, 1e-3f) << what;
  EXPECT_NEAR(r.y, y, 1e-3f) << what;
  EXPECT_NEAR(r.width, w, 1e-3f) << what;
  EXPECT_NEAR(r.height, h, 1e-3f) << what;
}

class RectLayoutTest : public testing_support::UiFixture {};

// The size is the span between the anchors plus sizeDelta, and the pivot point lands at the anchor
// point plus anchoredPosition. For "stretched with insets" the width is 1000 - 20 = 980; the pivot
// is at x = 40 + 500 = 540, so the left edge is 540 - 490 = 50.
struct PlacementCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  ScreenRect expected;  // inside a 1000x500 parent at (40, 60)
};

TEST_F(RectLayoutTest, AnchorsPivotAndPositionPlaceTheRectInsideItsParent) {
  const PlacementCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 285, 100, 50}},
      {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {50, 490, 100, 50}},
      {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {50, 80, 980, 460}},
      {"stretched across, fixed height at the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {40, 65, 1000, 30}},
      {"right edge, pivot right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {200, 100}, {830, 260, 200, 100}},
  };
  RectTransform* parent = Rect(nullptr, "Parent", 40, 60, 1000, 500);
  for (const auto& c : cases) {
    // Built without the Rect helper, as every placement field is set from the case. The children
    // stay under one parent, which has no layout group, so they do not affect each other.
    auto* child = engine::GameObject::CreateChild(parent->GetGameObject(), c.name)->AddComponent<RectTransform>();
    child->anchorMin = c.anchorMin;
    child->anchorMax = c.anchorMax;
    child->pivot = c.pivot;
    child->anchoredPosition = c.anchoredPosition;
    child->sizeDelta = c.sizeDelta;
    ExpectRect(child->PixelRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height, c.name);
  }
}

TEST_F(RectLayoutTest, WorldPositionIsThePivotOnScreenAndSettingItMovesTheAnchoredPosition) {
  RectTransform* parent = Rect(nullptr, "Parent", 100, 100, 400, 400);
  // The parent scales about its pivot, the bottom-left corner at (100, 100), so the child's anchor
  // stays there and only offsets from it double: 100 + 2 * 10 = 120 and 100 + 2 * 20 = 140.
  parent->GetGameObject().GetTransform().SetLocalScale({2, 2, 1});
  RectTransform* child = Rect(&parent->GetGameObject(), "Child", 10, 20, 50, 50);
  child->pivot = {0.5f, 0.5f};
  // Parent scale 2: the child's pivot sits at its anchor plus twice its anchored position.
  EXPECT_FLOAT_EQ(child->Position().x, 120.0f);
  EXPECT_FLOAT_EQ(child->Position().y, 140.0f);
  child->SetPosition({300, 500, 0});
  EXPECT_FLOAT_EQ(child->Position().x, 300.0f);
  EXPECT_FLOAT_EQ(child->Position().y, 500.0f);
  // Setting a screen position undoes the parent's scale: (300 - 100) / 2 = 100.
  EXPECT_FLOAT_EQ(child->anchoredPosition.x, 100.0f);
}

TEST_F(RectLayoutTest, AParentScaledToZeroGivesAnEmptyRectNotNaN) {
  RectTransform* parent = Rect(nullptr, "Popup", 100, 100, 400, 400);
  parent->GetGameObject().GetTransform().SetLocalScale({0, 0, 1});
  RectTransform* child = Rect(&parent->GetGameObject(), "Child", 0, 0, 0, 0);
  // Stretches the child over the whole parent, so its size is 400 before scaling and the zero
  // width comes from the parent's scale alone.
  child->anchorMax = glm::vec2(1.0f);
  const ScreenRect r = child->PixelRect();
  EXPECT_FALSE(std::isnan(r.x) || std::isnan(r.width));
  EXPECT_EQ(r.width, 0.0f);
  // Turning a screen position into an anchored one means undoing the parent's scale, and a scale
  // of zero has no inverse. The test fixes no particular result, only that NaN is not stored,
  // since it would spread into later layout.
  child->SetPosition({5, 5, 0});
  EXPECT_FALSE(std::isnan(child->anchoredPosition.x));
}

TEST_F(RectLayoutTest, SetSizeWithCurrentAnchorsKeepsTheOtherAxis) {
  RectTransform* parent = Rect(nullptr, "Parent", 0, 0, 800, 100);
  RectTransform* bar = Rect(&parent->GetGameObject(), "Bar", 0, 0, 0, 40);
  // The anchors now span 0.5 * 800 = 400 pixels. A width of 250 therefore needs a sizeDelta.x of
  // 250 - 400 = -150, so simply storing 250 there would give 650.
  bar->anchorMax.x = 0.5f;  // half the parent's width from the anchors
  bar->SetSizeWithCurrentAnchors(0, 250.0f);
  EXPECT_FLOAT_EQ(bar->Size().x, 250.0f);
  EXPECT_FLOAT_EQ(bar->Size().y, 40.0f);
  EXPECT_FLOAT_EQ(bar->PixelRect().width, 250.0f);
}

TEST_F(RectLayoutTest, CanvasScalerMapsTheReferenceResolutionOntoTheWindow) {
  // Match 0 follows the width ratio, 1 the height ratio, and values between blend them as powers.
  // A 1080x1080 window gives 1080 / 1920 = 0.5625 by height; 2160x1920 at 0.5 gives the square
  // root of 2 * 1.
  struct Case {
    glm::ivec2 screen;
    float match;
    float factor;
  } cases[] = {
      {{1080, 1920}, 0.0f, 1.0f},  {{540, 960}, 0.0f, 0.5f},    {{540, 960}, 1.0f, 0.5f},
      {{1080, 1080}, 0.0f, 1.0f},  {{1080, 1080}, 1.0f, 0.5625f}, {{2160, 1920}, 0.5f, std::sqrt(2.0f)},
  };
  auto* scaler = canvasObject_->AddComponent<engine::CanvasScaler>();
  for (const auto& c : cases) {
    scaler->matchWidthOrHeight = c.match;
    engine::Canvas::SetScreenSize(c.screen);
    // Read straight after the change with no frame run in between, so the factor has to follow the
    // new screen size and match value at once.
    EXPECT_NEAR(canvas_->ScaleFactor(), c.factor, 1e-5f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
  // A full-width element of the reference layout spans the whole window.
  engine::Canvas::SetScreenSize({540, 960});
  scaler->matchWidthOrHeight = 0.0f;
  // At factor 0.5 the 1080x200 banner at y = 100 becomes 540x100 at y = 50; offsets scale along
  // with sizes.
  RectTransform* banner = Rect(nullptr, "Banner", 0, 100, 1080, 200);
  ExpectRect(banner->PixelRect(), 0, 50, 540, 100);
}

// Layout groups: a 500x300 group at the canvas origin with children of their own sizes.
class LayoutGroupTest : public testing_support::UiFixture {
 protected:
  RectTransform* group_ = nullptr;
  // Kept in creation order, so Child(i) refers to the i-th size passed to MakeGroup, including
  // children that a test deactivates.
  std::vector<RectTransform*> children_;

  // Sets group_ and appends to children_, so a test that builds a second group must clear the
  // vector first. The layout component is returned for setup and takes effect on the next rebuild.
  template <class G>
  G* MakeGroup(std::initializer_list<glm::vec2> sizes) {
    group_ = Rect(nullptr, "Group", 0, 0, 500, 300);
    for (glm::vec2 s : sizes) {
      // The start position 999, 999 is far from all expected results, so a child that the group
      // did not place fails its check.
      children_.push_back(Rect(&group_->GetGameObject(), "Cell" + std::to_string(children_.size()), 999, 999, s.x, s.y));
    }
    return group_->GetGameObject().AddComponent<G>();
  }
  // Lays the group out at once, without running a frame. Call it after the last change to the
  // group's settings and before reading Child.
  void Rebuild() { engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*group_); }
  ScreenRect Child(size_t i) const { return children_[i]->PixelRect(); }
};

TEST_F(LayoutGroupTest, HorizontalGroupPacksChildrenFromTheLeftWithPaddingAndSpacing) {
  auto* g = MakeGroup<engine::HorizontalLayoutGroup>({{100, 50}, {60, 80}, {40, 40}});
  // The first value is the left padding and the third the top, which are the two that matter for a
  // row packed to the upper left.
  g->padding = {10, 20, 30, 40};
  g->spacing = 5;
  Rebuild();
  // Upper left: x from the left padding, tops at 300 - 30.
  ExpectRect(Child(0), 10, 220, 100, 50, "first");
  // Each x is the previous right edge plus the spacing: 10 + 100 + 5 = 115, then 115 + 60 + 5 =
  // 180. Tops line up at 270, so the bottoms differ: 270 - 80 = 190 and 270 - 40 = 230.
  ExpectRect(Child(1), 115, 190, 60, 80, "second");
  ExpectRect(Child(2), 180, 230, 40, 40, "third");
}

TEST_F(LayoutGroupTest, HorizontalGroupAlignmentMovesTheWholeRow) {
  auto* g = MakeGroup<engine::HorizontalLayoutGroup>({{100, 50}, {100, 100}});
  g->childAlignment = engine::TextAnchor::MiddleCenter;
  g->spacing = 10;
  Rebuild();
  // Row is 210 wide: starts at (500 - 210) / 2; each child centred vertically.
  ExpectRect(Child(0), 145, 125, 100, 50);
  // x is 145 + 100 + 10 = 255. Vertically (300 - 100) / 2 = 100 here, against 125 for the shorter
  // first child.
  ExpectRect(Child(1), 255, 100, 100, 100);
}

TEST_F(LayoutGroupTest, ControlledAndExpandedChildrenShareTheSpareRoomAndFillTheHeight) {
  auto* g = MakeGroup<engine::HorizontalLayoutGroup>({{100, 50}, {200, 50}});
  // Control lets the group write the children's sizes and expand hands out the spare room, so both
  // are needed to fill it. The widths become 100 + 100 = 200 and 200 + 100 = 300, together the
  // full 500.
  g->childControlWidth = g->childControlHeight = true;
  g->childForceExpandWidth = g->childForceExpandHeight = true;
  Rebuild();
  // 200 spare: 100 each.
  ExpectRect(Child(0), 0, 0, 200, 300);
  ExpectRect(Child(1), 200, 0, 300, 300);
}

TEST_F(LayoutGroupTest, ExpandWithoutSizeControlSpreadsChildrenOverEqualSlots) {
  auto* g = MakeGroup<engine::HorizontalLayoutGroup>({{100, 50}, {100, 50}});
  // Size control stays off, so only the slots grow. The offsets are (250 - 100) / 2 = 75 and 250 +
  // 75 = 325.
  g->childForceExpandWidth = true;
  g->childAlignment = engine::TextAnchor::UpperCenter;
  Rebuild();
  // Slots of 250, each child centred in its slot, sizes untouched.
  ExpectRect(Child(0), 75, 250, 100, 50);
  ExpectRect(Child(1), 325, 250, 100, 50);
}

TEST_F(LayoutGroupTest, VerticalGroupStacksFromTheTopAndSkipsInactiveChildren) {
  auto* g = MakeGroup<engine::VerticalLayoutGroup>({{100, 50}, {80, 60}, {120, 70}});
  g->spacing = 10;
  g->padding.top = 5;
  children_[1]->GetGameObject().SetActive(false);
  Rebuild();
  // The first child's bottom is 300 - 5 - 50 = 245, and the third's is 245 - 10 - 70 = 165. Had
  // the inactive child kept its place, the third would sit 60 + 10 lower.
  ExpectRect(Child(0), 0, 245, 100, 50);
  ExpectRect(Child(2), 0, 165, 120, 70);  // one spacing below the first: the inactive one takes no room
}

TEST_F(LayoutGroupTest, VerticalGroupWithLowerAlignmentSitsAtTheBottom) {
  auto* g = MakeGroup<engine::VerticalLayoutGroup>({{100, 50}, {100, 50}});
  g->childAlignment = engine::TextAnchor::LowerRight;
  Rebuild();
  // The stack is 100 tall and rests on the bottom edge, but its order still runs downwards, so the
  // first child is the upper one.
  ExpectRect(Child(0), 400, 50, 100, 50);
  ExpectRect(Child(1), 400, 0, 100, 50);
}

// One way of filling the grid, with the place expected for each cell in child order. The count is
// the number of columns or rows the constraint fixes, and is 0 for the flexible case.
struct GridCase {
  const char* name;
  engine::GridConstraint constraint;
  int count;
  engine::GridCorner corner;
  engine::GridAxis axis;
  glm::vec2 positions[5];  // bottom-left corners of the five cells
};

TEST_F(LayoutGroupTest, GridFillsCellsInOrderFromItsStartCorner) {
  // Cells 100x100 with spacing 10 in the 500x300 group: four fit across, two down.
  const GridCase cases[] = {
      {"flexible rows", engine::GridConstraint::Flexible, 0, engine::GridCorner::UpperLeft, engine::GridAxis::Horizontal,
       {{0, 200}, {110, 200}, {220, 200}, {330, 200}, {0, 90}}},
      {"two columns", engine::GridConstraint::FixedColumnCount, 2, engine::GridCorner::UpperLeft,
       engine::GridAxis::Horizontal, {{0, 200}, {110, 200}, {0, 90}, {110, 90}, {0, -20}}},
      {"from the upper right", engine::GridConstraint::FixedColumnCount, 3, engine::GridCorner::UpperRight,
       engine::GridAxis::Horizontal, {{220, 200}, {110, 200}, {0, 200}, {220, 90}, {110, 90}}},
      {"columns first", engine::GridConstraint::FixedRowCount, 2, engine::GridCorner::UpperLeft,
       engine::GridAxis::Vertical, {{0, 200}, {0, 90}, {110, 200}, {110, 90}, {220, 200}}},
  };
  for (const auto& c : cases) {
    // The old pointers must go before the new group is built, since MakeGroup appends and Child(i)
    // would otherwise still return cells of the previous case. On the first pass there is no group
    // to destroy.
    children_.clear();
    if (group_ != nullptr) engine::DestroyImmediate(&group_->GetGameObject());
    // The 1x1 sizes are placeholders: the grid gives each child its own cell size, which the
    // checks below expect to be 100x100.
    auto* g = MakeGroup<engine::GridLayoutGroup>({{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
    g->spacing = {10, 10};
    g->constraint = c.constraint;
    g->constraintCount = c.count;
    g->startCorner = c.corner;
    g->startAxis = c.axis;
    Rebuild();
    for (int i = 0; i < 5; ++i) {
      // Cells lie 110 apart. Four take 430 of the 500 width and a fifth would need 540, so the
      // flexible case wraps. With two columns the third row starts at 300 - 100 - 220 = -20, so a
      // fixed count lets cells run out of the group.
      ExpectRect(Child(i), c.positions[i].x, c.positions[i].y, 100, 100, std::string(c.name) + " cell " + std::to_string(i));
    }
  }
}

TEST_F(LayoutGroupTest, ForcedRebuildLaysOutNestedGroupsWithTheSizeTheirParentGave) {
  auto* outer = MakeGroup<engine::VerticalLayoutGroup>({{0, 100}});
  // The row starts 0 wide and gets its 500 from the outer group. Height is not controlled, so it
  // keeps 100 and spans y 200 to 300.
  outer->childControlWidth = outer->childForceExpandWidth = true;
  RectTransform* row = children_[0];
  RectTransform* a = Rect(&row->GetGameObject(), "A", 0, 0, 50, 50);
  RectTransform* b = Rect(&row->GetGameObject(), "B", 0, 0, 50, 50);
  auto* inner = row->GetGameObject().AddComponent<engine::HorizontalLayoutGroup>();
  // Right alignment makes the result depend on order: the pair ends at 500 only if the row already
  // has its final width when the inner group runs. Laid out against the initial width of 0, it
  // would start at -100.
  inner->childAlignment = engine::TextAnchor::UpperRight;
  engine::Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(row->PixelRect().width, 500.0f);
  ExpectRect(a->PixelRect(), 400, 250, 50, 50);
  ExpectRect(b->PixelRect(), 450, 250, 50, 50);
}

// Reads a rectangle at the end of the frame, the way a line-fill widget does after layout.
class EndOfFrameReader : public engine::Component {
 public:
  engine::Routine Read(RectTransform* rect) {
    // Everything after this line runs when the frame has finished its layout. The rect is held as
    // a raw pointer across the wait, so it must still exist then.
    co_await engine::EndOfFrame{};
    seenX = rect->PixelRect().x;
  }
  // Stays at -1 until the routine resumes, which tells a routine that did not run from one that
  // read a stale position.
  float seenX = -1.0f;
};

TEST_F(LayoutGroupTest, RoutinesAtTheEndOfTheFrameSeeThatFramesLayout) {
  // Makes layout part of the frame loop. This test never calls Rebuild, so the frame itself has to
  // do the layout before it resumes the routine.
  engine::UiRenderer::AttachToLoop();
  auto* g = MakeGroup<engine::HorizontalLayoutGroup>({{100, 50}, {100, 50}});
  g->spacing = 20;
  auto* reader = group_->GetGameObject().AddComponent<EndOfFrameReader>();
  reader->StartRoutine(reader->Read(children_[1]));
  Frames(1);
  // The second child goes to 100 + 20 = 120; reading before layout would have given its starting
  // 999.
  EXPECT_FLOAT_EQ(reader->seenX, 120.0f);
}

}  // namespace
