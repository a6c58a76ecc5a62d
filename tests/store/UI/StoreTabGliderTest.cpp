// The store's tab strip: where it glides for a tab, how a fling settles on a tab, the snap
// feedback, the tab bar's section taps and the drag sharing between the strip and a tab's list.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "fakes/EngineFixture.h"
#include "store/UI/DragLender.h"
#include "store/UI/StoreTabGlider.h"
#include "store/UI/TabSlider.h"
#include "store/UI/StoreUiFakes.h"

namespace {

using vantry::Commons::Store::UI::DragLender;
using vantry::Commons::Store::UI::StoreTabGlider;
using vantry::Commons::Store::UI::TabSlider;

constexpr float kTabWidth = 1080.0f;
constexpr float kDt = 1.0f / 60.0f;

// Fixture that owns what a glider reports to. The callbacks given to Initialize capture `this`,
// and the glider gets the addresses of `fx` and `texts`. MakeGlider has to run before Settle or
// OnARoot, since both dereference `glider`, null until then.
class StoreTabGliderTest : public testing_support::EngineFixture {
 protected:
  // A strip of `locks` tabs, kTabWidth apart (the rightmost root at 0 is tab 0).
  StoreTabGlider& MakeGlider(int locks) {
    glider = &fakes::MakeGliderStrip<StoreTabGlider>(locks, kTabWidth, strip);
    glider->Initialize([this](int tab) { tabs.push_back(tab); }, [this] { moves++; }, &fx, &texts);
    return *glider;
  }

  // Ticks until the strip rests on a tab (at most `limit` frames); returns whether it did.
  bool Settle(int limit = 900) {
    // Ticks before it looks, so a resting strip still gets one frame. Being near a root is not
    // enough: a gliding strip passes roots while it still has a target or speed.
    for (int i = 0; i < limit; ++i) {
      glider->Tick(kDt);
      EXPECT_FALSE(std::isnan(strip->anchoredPosition.x));
      if (!glider->IsOnTheMove() && OnARoot() && glider->CurrentVelocity() == 0.0f && !glider->Target()) return true;
    }
    return false;
  }
  bool OnARoot() const {
    for (int i = 0; i < glider->LockCount(); ++i) {
      // Root i lies at -(L - 1 - i) * kTabWidth, so the sum is the strip's distance from it. With
      // two locks, root 0 is at -1080 and x = -1078 gives 2, which counts. Tests that need the
      // exact resting place compare x as well.
      if (std::abs(strip->anchoredPosition.x + static_cast<float>(glider->LockCount() - 1 - i) * kTabWidth) < 5.0f) return true;
    }
    return false;
  }

  fakes::RecordingStoreFx fx;
  fakes::MarkingLocalization texts;
  StoreTabGlider* glider = nullptr;
  engine::RectTransform* strip = nullptr;
  std::vector<int> tabs;
  int moves = 0;
};

TEST_F(StoreTabGliderTest, InitialisingAimsAtTabZeroAndSelectsIt) {
  MakeGlider(2);
  ASSERT_TRUE(glider->Target().has_value());
  EXPECT_FLOAT_EQ(*glider->Target(), 0.0f);
  EXPECT_EQ(tabs, std::vector<int>{0});
}

// `target` is where the strip must rest for tab `productClass`: -productClass * kTabWidth, held to
// the last tab. Class 2 of three gives -2160; class 7 of two gives -1080, the same as class 1.
struct DefaultCase {
  int locks;
  int productClass;
  float target;
};

class MoveToDefaultTest : public StoreTabGliderTest, public testing::WithParamInterface<DefaultCase> {};

TEST_P(MoveToDefaultTest, GlidesToTheTabsLockPosition) {
  const DefaultCase c = GetParam();
  MakeGlider(c.locks);
  glider->MoveToDefault(c.productClass);
  ASSERT_TRUE(glider->Target().has_value());
  EXPECT_FLOAT_EQ(*glider->Target(), c.target);
  // A glide started from code sets a target but does not count as being on the move, so Settle has
  // to check the target too.
  EXPECT_FALSE(glider->IsOnTheMove());
  ASSERT_TRUE(Settle());
  EXPECT_FLOAT_EQ(strip->anchoredPosition.x, c.target);
}

// Tab k rests at root L - 1 - k: with two tabs, tab 1 is the leftmost root.
INSTANTIATE_TEST_SUITE_P(Targets, MoveToDefaultTest,
                         testing::Values(DefaultCase{2, 1, -kTabWidth}, DefaultCase{2, 0, 0.0f},
                                         DefaultCase{3, 1, -kTabWidth}, DefaultCase{3, 2, -2.0f * kTabWidth},
                                         DefaultCase{2, 7, -kTabWidth}, DefaultCase{1, 0, 0.0f}));

TEST_F(StoreTabGliderTest, ASlowFlingKeepsTheFreeSpeedUntilItSnapsOntoATab) {
  MakeGlider(2);
  ASSERT_TRUE(Settle());
  tabs.clear();
  // Between the roots at -1080 and 0, with a positive speed that heads for 0. If the speed faded
  // out on the way, the strip would stop between two tabs; the minimum checked in the loop
  // prevents that.
  strip->anchoredPosition.x = -400.0f;
  glider->SetVelocity(30.0f);
  glider->Tick(kDt);
  EXPECT_EQ(moves, 1);
  EXPECT_GE(glider->CurrentVelocity(), StoreTabGlider::MIN_FREE_SPEED);
  int frames = 0;
  while (glider->CurrentVelocity() != 0.0f && frames < 900) {
    EXPECT_GE(std::abs(glider->CurrentVelocity()), StoreTabGlider::MIN_FREE_SPEED);
    glider->Tick(kDt);
    ++frames;
  }
  ASSERT_TRUE(Settle());
  EXPECT_FLOAT_EQ(strip->anchoredPosition.x, 0.0f);
  EXPECT_EQ(tabs, std::vector<int>{0});
}

TEST_F(StoreTabGliderTest, AFlingPastAnEndStopsAtTheEndRoot) {
  MakeGlider(2);
  ASSERT_TRUE(Settle());
  // 6000 units per second over 1/60 s is 100 units, so the first tick carries the strip from -30
  // to 70, beyond the last root at 0. The tick after that brings it back.
  strip->anchoredPosition.x = -30.0f;
  glider->SetVelocity(6000.0f);
  glider->Tick(kDt);
  EXPECT_FLOAT_EQ(strip->anchoredPosition.x, 70.0f);  // one frame past the end
  glider->Tick(kDt);
  EXPECT_FLOAT_EQ(strip->anchoredPosition.x, 0.0f);  // held at the end root, the push back caught by its snap
  ASSERT_TRUE(Settle());
  EXPECT_FLOAT_EQ(strip->anchoredPosition.x, 0.0f);
}

TEST_F(StoreTabGliderTest, SnapFeedbackSoundsOnlyForANewTab) {
  MakeGlider(2);
  ASSERT_TRUE(Settle());
  // Initialize already selected tab 0, so coming to rest on it is no change and stays silent.
  EXPECT_EQ(fx.Count("snap 0"), 0);
  glider->MoveToDefault(1);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(fx.Count("snap 1"), 1);
  EXPECT_EQ(glider->CurrentType(), 1);
  EXPECT_EQ(tabs.back(), 1);
}

TEST_F(StoreTabGliderTest, ADragBegunDuringAGlideStillEndsOnATab) {
  MakeGlider(2);
  ASSERT_TRUE(Settle());
  glider->MoveToDefault(1);
  for (int i = 0; i < 6; ++i) glider->Tick(kDt);
  ASSERT_FALSE(OnARoot());
  engine::PointerEventData press;
  // Press and pointer position are equal, so the drag has no travel that could throw the strip
  // towards a tab. Beginning it drops the glide's target, and the release has to find a tab anew.
  press.position = press.pressPosition = {500.0f, 500.0f};
  glider->OnBeginDrag(press);
  EXPECT_FALSE(glider->Target().has_value());
  glider->OnEndDrag(press);
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(OnARoot());
}

TEST_F(StoreTabGliderTest, OffInteractionStillLocksButNeitherMovesNorReports) {
  MakeGlider(2);
  ASSERT_TRUE(Settle());
  glider->SetInteractionTo(false);
  // Placed right on tab 1's root with a speed that would shift it about 8.3 units in one tick (500
  // / 60). The tab is still recognised, while x stays put and the move callback is not called.
  strip->anchoredPosition.x = -kTabWidth;
  glider->SetVelocity(500.0f);
  glider->Tick(kDt);
  EXPECT_EQ(glider->CurrentType(), 1);
  EXPECT_FLOAT_EQ(strip->anchoredPosition.x, -kTabWidth);
  EXPECT_EQ(moves, 0);
}

class TabSliderTest : public StoreTabGliderTest {
 protected:
  // A bar of three sections at -400, 0 and 400 with its marker, wired to a three-tab glider.
  TabSlider& MakeBar() {
    engine::GameObject* bar = engine::GameObject::Create("Bar");
    bar->AddComponent<engine::RectTransform>();
    slider = bar->AddComponent<TabSlider>();
    // Added from left to right, as the index is the section number: section i of three stands for
    // percentage i / 2, so 0, 0.5 and 1.
    for (float x : {-400.0f, 0.0f, 400.0f}) {
      auto* section = engine::GameObject::CreateChild(*bar, "Section")->AddComponent<engine::RectTransform>();
      section->anchoredPosition.x = x;
      slider->horizontalContentLockingRoots.emplace_back(section);
    }
    marker = engine::GameObject::CreateChild(*bar, "Marker")->AddComponent<engine::RectTransform>();
    slider->contentMovementSliderRoot.Reset(marker);
    label = engine::GameObject::CreateChild(*bar, "Label")->AddComponent<engine::Text>();
    slider->buttonLabel.Reset(label);
    slider->skinContentLabels = {"first", "second", "third"};
    return *slider;
  }
  TabSlider* slider = nullptr;
  engine::RectTransform* marker = nullptr;
  engine::Text* label = nullptr;
};

TEST_F(TabSliderTest, TappingTheLastSectionMovesTheMarkerAndSendsTheStripToItsLeftEnd) {
  MakeBar();
  MakeGlider(3);
  // The glider was initialised before it had a bar, so the bar is attached first and then set up
  // by InitSliders.
  glider->controlSlider.Reset(slider);
  glider->InitSliders();
  fx.calls.clear();
  slider->OnClickSection(2);
  EXPECT_EQ(fx.calls, std::vector<std::string>{"button"});
  EXPECT_FLOAT_EQ(slider->CurrentPercentage(), 1.0f);
  EXPECT_FLOAT_EQ(marker->anchoredPosition.x, 400.0f);
  EXPECT_EQ(label->GetText(), "third!");
  ASSERT_TRUE(glider->Target().has_value());
  EXPECT_FLOAT_EQ(*glider->Target(), -2.0f * kTabWidth);
}

TEST_F(TabSliderTest, TheLabelNamesTheNearestSection) {
  MakeBar();
  slider->Initialize(nullptr, {}, &fx, &texts);
  // The label switches midway between sections: 0.24 * 2 = 0.48 rounds to section 0 and 0.26 * 2 =
  // 0.52 to section 1. The exact middle, 0.75 * 2 = 1.5, stays with the lower section.
  const std::vector<std::pair<float, std::string>> cases = {{0.0f, "first!"}, {0.24f, "first!"}, {0.26f, "second!"},
                                                            {0.75f, "second!"}, {0.76f, "third!"}, {1.0f, "third!"}};
  for (const auto& [perc, expected] : cases) {
    slider->SetPercentage(perc);
    EXPECT_EQ(label->GetText(), expected) << perc;
  }
  // The last case left the percentage at 1, so a tap on section 0 that got through would show as
  // 0.
  slider->SetInteractionTo(false);
  slider->OnClickSection(0);
  EXPECT_FLOAT_EQ(slider->CurrentPercentage(), 1.0f);
}

TEST_F(StoreTabGliderTest, TheListLendsSidewaysDragsToTheStripAndKeepsUprightOnes) {
  MakeGlider(2);
  ASSERT_TRUE(Settle());
  engine::GameObject* view = engine::GameObject::Create("View");
  view->AddComponent<engine::RectTransform>();
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  auto* content = engine::GameObject::CreateChild(*view, "Content")->AddComponent<engine::RectTransform>();
  scroll->content.Reset(content);
  auto* lender = engine::GameObject::CreateChild(*view, "Viewport")->AddComponent<DragLender>();
  lender->toLendTheDrag.Reset(glider);
  lender->toScrollRect.Reset(scroll);

  engine::PointerEventData drag;
  drag.pressPosition = drag.position = {540.0f, 900.0f};
  lender->OnBeginDrag(drag);
  EXPECT_TRUE(glider->IsDragging());
  EXPECT_TRUE(scroll->IsDragging());
  // 2 units sideways against 30 upright belongs to the list, so the strip gains no speed. The next
  // move, 60 against 4, goes to the strip, and leftward means a negative speed.
  drag.delta = {2.0f, -30.0f};
  drag.position += drag.delta;
  lender->OnDrag(drag);
  EXPECT_FLOAT_EQ(glider->CurrentVelocity(), 0.0f);
  drag.delta = {-60.0f, 4.0f};
  drag.position += drag.delta;
  lender->OnDrag(drag);
  EXPECT_LT(glider->CurrentVelocity(), 0.0f);
  lender->OnEndDrag(drag);
  EXPECT_FALSE(glider->IsDragging());
  EXPECT_FALSE(scroll->IsDragging());
}

}  // namespace
