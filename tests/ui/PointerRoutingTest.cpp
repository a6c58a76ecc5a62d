// Pointer routing: which object gets down, up, click and drags, what blocks a press, and when a
// press reaches the 3D scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "ui/UiFixture.h"

namespace {

using engine::PointerEventData;

// Records every pointer callback it gets as "<object>:<event>".
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler {
 public:
  // The log is borrowed, not owned, and has to outlive the component. Recorders made through
  // Widget share the fixture's log_, so one vector shows the order of events across several
  // objects.
  explicit Recorder(std::vector<std::string>* log) : log_(log) {}
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void Note(const char* what) { log_->push_back(GetGameObject().Name() + ":" + what); }
  std::vector<std::string>* log_;
};

class DragRecorder : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
 public:
  // Takes the same kind of borrowed log as Recorder, so drag entries and press entries can be
  // compared in one sequence.
  explicit DragRecorder(std::vector<std::string>* log) : log_(log) {}
  void OnBeginDrag(PointerEventData&) override { log_->push_back(GetGameObject().Name() + ":begin"); }
  void OnDrag(PointerEventData&) override { log_->push_back(GetGameObject().Name() + ":drag"); }
  void OnEndDrag(PointerEventData&) override { log_->push_back(GetGameObject().Name() + ":end"); }
  std::vector<std::string>* log_;
};

// A child that takes drags and hands them to the scroll view above it.
class ForwardingDragHandler : public engine::Component,
                              public engine::IBeginDragHandler,
                              public engine::IDragHandler,
                              public engine::IEndDragHandler {
 public:
  // The search starts at the parent, because this object is itself an IDragHandler and would be
  // found first. The result is null when the nearest drag handler above has no ScrollRect, and the
  // three callbacks dereference it unchecked, so use this component only below a scroll view.
  engine::ScrollRect* Target() {
    engine::GameObject* o = engine::EventSystem::FindHandler<engine::IDragHandler>(GetGameObject().Parent());
    return o != nullptr ? o->GetComponent<engine::ScrollRect>() : nullptr;
  }
  void OnBeginDrag(PointerEventData& d) override { Target()->OnBeginDrag(d); }
  void OnDrag(PointerEventData& d) override {
    // Counts OnDrag calls alone; the begin and end of a drag are forwarded without being counted.
    ++forwarded;
    Target()->OnDrag(d);
  }
  void OnEndDrag(PointerEventData& d) override { Target()->OnEndDrag(d); }
  int forwarded = 0;
};

class PointerRoutingTest : public testing_support::UiFixture {
 protected:
  // The Image makes the rectangle hittable and the Recorder makes it a handler; a press is logged
  // here only with both. A null parent means the fixture's root canvas.
  Recorder* Widget(engine::GameObject* parent, const std::string& name, float x, float y, float w, float h) {
    engine::Image* image = ImageRect(parent, name, x, y, w, h);
    return image->GetGameObject().AddComponent<Recorder>(&log_);
  }
  std::vector<std::string> log_;
};

TEST_F(PointerRoutingTest, TapOnAWidgetGivesDownUpThenClick) {
  Widget(nullptr, "A", 100, 100, 200, 200);
  // Tap queues the down and the up before running a single frame, so all three callbacks have to
  // come out of that one frame, in this order.
  Tap({150, 150});
  EXPECT_EQ(log_, (std::vector<std::string>{"A:down", "A:up", "A:click"}));
}

TEST_F(PointerRoutingTest, UpGoesToTheDownTargetAndReleasingElsewhereDoesNotClick) {
  Widget(nullptr, "A", 100, 100, 200, 200);
  Widget(nullptr, "B", 500, 100, 200, 200);
  Down({150, 150});
  // Pushed directly so that no move event precedes the up. B lies under the release point yet must
  // log nothing: the up belongs to the object that took the down, and a click needs both on the
  // same one.
  Push(engine::InputEventType::PointerUp, {600, 150});  // jumps: no drag in between
  Frames(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"A:down", "A:up"}));
}

TEST_F(PointerRoutingTest, MovesAndUpsOfAPointerThatNeverWentDownAreIgnored) {
  Widget(nullptr, "A", 100, 100, 200, 200);
  MoveTo({150, 150});
  Up({150, 150});
  EXPECT_TRUE(log_.empty());
  // A normal tap afterwards shows that the stray move and up left no state behind that would
  // swallow or double the next press.
  Tap({150, 150});
  EXPECT_EQ(log_, (std::vector<std::string>{"A:down", "A:up", "A:click"}));
}

TEST_F(PointerRoutingTest, ThePressGoesToTheNearestHandlerAboveTheHitGraphic) {
  Recorder* panel = Widget(nullptr, "Panel", 0, 0, 1000, 1000);
  // The icon covers 100 to 150 on both axes, so the tap at (120, 120) hits it in front of the
  // panel. Its image takes the hit, and the search for a handler then climbs to the parent.
  ImageRect(&panel->GetGameObject(), "Icon", 100, 100, 50, 50);  // no handler of its own
  Tap({120, 120});
  EXPECT_EQ(log_, (std::vector<std::string>{"Panel:down", "Panel:up", "Panel:click"}));
}

TEST_F(PointerRoutingTest, TheTopmostGraphicWinsByHierarchyOrderAndCanvasSortingOrder) {
  Widget(nullptr, "Under", 0, 0, 400, 400);
  Widget(nullptr, "Over", 0, 0, 400, 400);  // later sibling: drawn on top
  Tap({10, 10});
  // A fatal check, since calling front() on an empty vector is undefined.
  ASSERT_FALSE(log_.empty());
  EXPECT_EQ(log_.front(), "Over:down");

  // A canvas with a higher sorting order is in front even though it was made earlier.
  log_.clear();
  engine::GameObject* popupCanvas = engine::GameObject::Create("PopupCanvas");
  popupCanvas->AddComponent<engine::RectTransform>();
  popupCanvas->AddComponent<engine::Canvas>()->sortingOrder = 5;
  Widget(popupCanvas, "Popup", 0, 0, 400, 400);
  // The two canvases now compare as 5 against 1, so the popup takes the tap at (10, 10) although
  // "Over" covers that point too.
  canvas_->sortingOrder = 1;
  Tap({10, 10});
  EXPECT_EQ(log_.front(), "Popup:down");
}

// One row per combination of the cover image's own raycast flag and its group's blocking flag.
// Either flag being false is enough to let the press through.
struct BlockingCase {
  const char* name;
  bool raycastTarget;
  bool groupBlocks;
  const char* expectedFirst;  // the object whose down comes first, or "" for none
};

TEST_F(PointerRoutingTest, AGraphicInFrontBlocksUnlessItOrItsGroupLetsRaysThrough) {
  const BlockingCase cases[] = {
      {"blocking image", true, true, ""},
      {"image not a raycast target", false, true, "Button:down"},
      {"group does not block", true, false, "Button:down"},
  };
  for (const auto& c : cases) {
    log_.clear();
    Recorder* button = Widget(nullptr, "Button", 0, 0, 300, 300);
    // Same rectangle as the button but a later sibling, so it lies in front. It has no pointer
    // handler, which is why a blocked press leaves the log empty instead of naming the cover.
    engine::Image* cover = ImageRect(nullptr, "Cover", 0, 0, 300, 300);
    cover->raycastTarget = c.raycastTarget;
    cover->GetGameObject().AddComponent<engine::CanvasGroup>()->blocksRaycasts = c.groupBlocks;
    Tap({100, 100});
    if (std::string(c.expectedFirst).empty()) {
      EXPECT_TRUE(log_.empty()) << c.name;
    } else {
      ASSERT_FALSE(log_.empty()) << c.name;
      EXPECT_EQ(log_.front(), c.expectedFirst) << c.name;
    }
    // Both objects go at once, not at the end of a frame, so each case starts with a single button
    // and cover. A leftover button has the same name and would log the same "Button:down".
    engine::DestroyImmediate(&button->GetGameObject());
    engine::DestroyImmediate(&cover->GetGameObject());
  }
}

TEST_F(PointerRoutingTest, ButtonClicksCallEveryActionOnlyWhenInteractable) {
  engine::Image* image = ImageRect(nullptr, "Button", 0, 0, 300, 300);
  auto* button = image->GetGameObject().AddComponent<engine::Button>();
  std::vector<int> calls;
  button->onClick.AddListener([&] { calls.push_back(1); });
  // AddListener returns an id, kept here because RemoveListener needs it below. The first
  // listener's id is not needed.
  const uint64_t second = button->onClick.AddListener([&] { calls.push_back(2); });
  Tap({10, 10});
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));

  // Two separate refusals are tested: first the button's own flag, then, with that flag restored,
  // a group on the canvas object. The group sits on an ancestor, so the button has to look up the
  // hierarchy and not just at its own object.
  button->interactable = false;
  Tap({10, 10});
  button->interactable = true;
  auto* group = canvasObject_->AddComponent<engine::CanvasGroup>();
  group->interactable = false;
  Tap({10, 10});
  EXPECT_EQ(calls.size(), 2u) << "a non-interactable button or group must not click";

  group->interactable = true;
  // With the second listener gone the tap adds a single 1, giving {1, 2, 1}. It also shows that
  // switching interactable back on restores clicks.
  button->onClick.RemoveListener(second);
  Tap({10, 10});
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
}

TEST_F(PointerRoutingTest, MaskedChildrenAreNotHitOutsideTheMask) {
  engine::Image* viewport = ImageRect(nullptr, "Viewport", 0, 0, 200, 200);
  // Takes the viewport's own image out of hit testing, so what the taps find depends on Row and
  // the mask alone.
  viewport->raycastTarget = false;
  viewport->GetGameObject().AddComponent<engine::Mask>();
  Widget(&viewport->GetGameObject(), "Row", 0, 150, 200, 100);  // half of it sticks out at the top
  Tap({50, 250});
  EXPECT_TRUE(log_.empty());
  // The mask spans y 0 to 200 and the row 150 to 250, so 170 lies inside both, while the tap
  // before it was above the mask.
  Tap({50, 170});
  EXPECT_EQ(log_.front(), "Row:down");
}

class ScrollFixture : public PointerRoutingTest {
 protected:
  // The base SetUp has to run first because it creates the canvas that ImageRect attaches to.
  // Turning inertia off keeps the content where the last drag event left it, so the tests can
  // compare exact offsets.
  void SetUp() override {
    PointerRoutingTest::SetUp();
    engine::Image* view = ImageRect(nullptr, "Scroll", 0, 0, 400, 400);
    scroll_ = view->GetGameObject().AddComponent<engine::ScrollRect>();
    scroll_->horizontal = false;
    scroll_->inertia = false;
    content_ = Rect(&view->GetGameObject(), "Content", 0, 0, 400, 1000);
    // Replaces the bottom-left anchors set by Rect, so the content hangs from the view's top-left
    // corner. At y = 0 it covers screen y from 400 - 1000 = -600 up to 400, and a positive
    // anchored y moves it up.
    content_->anchorMin = content_->anchorMax = {0, 1};
    content_->pivot = {0, 1};
    content_->anchoredPosition = {0, 0};
    scroll_->content.Reset(content_);
  }
  engine::ScrollRect* scroll_ = nullptr;
  engine::RectTransform* content_ = nullptr;
};

TEST_F(ScrollFixture, ADragOnAButtonInsideAScrollViewScrollsAndCancelsTheClick) {
  Recorder* row = Widget(&content_->GetGameObject(), "Row", 0, 0, 400, 100);
  // The row is anchored to the content's bottom edge at screen y -600, so 850 puts it at 250 to
  // 350, under the press at (100, 300).
  row->GetGameObject().GetComponent<engine::RectTransform>()->anchoredPosition = {0, 850};
  Down({100, 300});
  MoveTo({100, 305});  // under the threshold: still a press
  MoveTo({100, 360});  // the drag begins here
  MoveTo({100, 420});
  Up({100, 420});
  EXPECT_EQ(log_, (std::vector<std::string>{"Row:down", "Row:up"})) << "up at drag start, no click";
  // The drag starts at y = 360 and ends at 420, so the content moves 60. The 60 pixels between the
  // press at 300 and the start of the drag are not made up for.
  EXPECT_NEAR(content_->anchoredPosition.y, 60.0f, 1e-3f) << "content follows the pointer from where the drag began";
}

TEST_F(ScrollFixture, DragsGoToTheNearestDragHandlerAndCanBeForwardedToTheParent) {
  // Offset 700 from the content's bottom at -600 puts the strip at screen y 100 to 400, so it
  // covers the press and is a nearer drag handler than the scroll view.
  engine::Image* strip = ImageRect(&content_->GetGameObject(), "Strip", 0, 700, 400, 300);
  auto* forward = strip->GetGameObject().AddComponent<ForwardingDragHandler>();
  Down({100, 300});
  MoveTo({100, 340});
  MoveTo({100, 380});
  Up({100, 380});
  // The move to 340 both begins the drag and delivers a first OnDrag; the move to 380 delivers the
  // second. The content travels from the begin point only, 380 - 340 = 40.
  EXPECT_EQ(forward->forwarded, 2);
  EXPECT_NEAR(content_->anchoredPosition.y, 40.0f, 1e-3f);
  // Holds only if the end of the drag was forwarded as well as the begin.
  EXPECT_FALSE(scroll_->IsDragging());
}

TEST_F(ScrollFixture, DragEventsComeInOrderToTheDragTarget) {
  engine::Image* strip = ImageRect(&content_->GetGameObject(), "Strip", 0, 700, 400, 300);
  strip->GetGameObject().AddComponent<DragRecorder>(&log_);
  Down({100, 300});
  MoveTo({100, 340});
  MoveTo({100, 350});
  Up({100, 350});
  // Two moves give three entries before the end, because the move that crosses the threshold sends
  // begin and drag together.
  EXPECT_EQ(log_, (std::vector<std::string>{"Strip:begin", "Strip:drag", "Strip:drag", "Strip:end"}));
}

TEST_F(PointerRoutingTest, PressesReachTheSceneOnlyWhereNoUiIsInFront) {
  engine::GameObject* podium = engine::GameObject::Create("Podium");
  podium->AddComponent<Recorder>(&log_);
  int asked = 0;
  // Stands in for a 3D raycast: screen points above y = 1000 hit the podium and all others hit
  // nothing. The counter shows when the event system falls back to the scene.
  engine::EventSystem::SetWorldRaycaster([&](glm::vec2 p) -> engine::GameObject* {
    ++asked;
    return p.y > 1000 ? podium : nullptr;
  });
  ImageRect(nullptr, "Bar", 0, 1500, 1080, 300);  // a UI bar over part of the podium
  // At y = 1200 no UI is in the way and the podium answers. At 1600 the bar, which spans 1500 to
  // 1800, stops the press even though it has no handler. At 500 the scene is asked but returns
  // null, so nothing is logged.
  Tap({500, 1200});
  Tap({500, 1600});
  Tap({500, 500});
  EXPECT_EQ(log_, (std::vector<std::string>{"Podium:down", "Podium:up", "Podium:click"}));
  EXPECT_EQ(asked, 4) << "the scene is asked only when the UI misses (down and up of two taps)";
}

}  // namespace
