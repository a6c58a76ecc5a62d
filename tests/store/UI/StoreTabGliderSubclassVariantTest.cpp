// The subclass store's strip: flat tabs and their (class, subclass), where the strip glides for a
// class and subclass, that a fling reports only the tab it locks on, and the two tab bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "fakes/EngineFixture.h"
#include "store/UI/StoreTabGliderSubclassVariant.h"
#include "store/UI/StoreUiFakes.h"
#include "store/UI/SubclassTabs.h"

namespace {

using vantry::Commons::Store::UI::StoreTabGliderSubclassVariant;
using vantry::Commons::Store::UI::SubclassTabs;
using vantry::Commons::Store::UI::TabSlider;

// Distance between neighbouring locks, and so the distance the strip travels from one flat tab to
// the next.
constexpr float kTabWidth = 1080.0f;
// One tick is a sixtieth of a second, which fixes the time behind the tick limit in Settle.
constexpr float kDt = 1.0f / 60.0f;

// `counts` holds the number of subclasses per class, and `tab` is the flat number obtained by
// counting through them class by class.
struct SplitCase {
  std::vector<int> counts;
  int tab;
  std::pair<int, int> classAndSubclass;
};

// Needs no engine fixture, as the split works on plain numbers.
class SubclassVariantTabsSplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SubclassVariantTabsSplitTest, FlatTabNamesItsClassAndSubclassAndBack) {
  const SplitCase c = GetParam();
  EXPECT_EQ(SubclassTabs::Split(c.counts, c.tab), c.classAndSubclass);
  const int total = SubclassTabs::Total(c.counts);
  // The way back is checked for tabs that exist. For {2, 2} and tab 3, class 1 starts at 2 and
  // subclass 1 makes 3 again. Tab 4 falls back to (0, 0), which leads to 0 and not to 4, so it is
  // left out.
  if (c.tab >= 0 && c.tab < total) {
    EXPECT_EQ(SubclassTabs::Offset(c.counts, c.classAndSubclass.first) + c.classAndSubclass.second, c.tab);
  }
}

// Covers tabs outside the range, which give (0, 0), and classes without tabs, which are skipped:
// with {0, 3}, tab 0 already belongs to class 1. A negative count is treated like zero, and an
// empty list gives (0, 0).
INSTANTIATE_TEST_SUITE_P(
    Tabs, SubclassVariantTabsSplitTest,
    testing::Values(SplitCase{{2, 2}, 0, {0, 0}}, SplitCase{{2, 2}, 1, {0, 1}}, SplitCase{{2, 2}, 2, {1, 0}},
                    SplitCase{{2, 2}, 3, {1, 1}}, SplitCase{{2, 2}, 4, {0, 0}},  // beyond every range
                    SplitCase{{2, 2}, -1, {0, 0}}, SplitCase{{2, 1}, 2, {1, 0}}, SplitCase{{1}, 0, {0, 0}},
                    SplitCase{{0, 3}, 0, {1, 0}},                                 // a class without tabs
                    SplitCase{{-2, 1}, 0, {1, 0}}, SplitCase{{}, 0, {0, 0}}));

// Runs the glider without a panel or store. Its callbacks fill `tabs` and `moves`, and time passes
// only through Tick.
class StoreTabGliderSubclassVariantTest : public testing_support::EngineFixture {
 protected:
  // One lock per flat tab, kTabWidth apart (the rightmost root at 0 is flat tab 0), and a class
  // bar and a subclass bar with as many sections as the largest count.
  StoreTabGliderSubclassVariant& MakeGlider(const std::vector<int>& counts) {
    glider = &fakes::MakeGliderStrip<StoreTabGliderSubclassVariant>(SubclassTabs::Total(counts), kTabWidth, strip);
    engine::GameObject* window = &glider->GetGameObject();
    // Starts at 1, so the subclass bar has a section even when the counts are empty or zero.
    int widest = 1;
    for (int n : counts) widest = std::max(widest, n);
    // Both bars and the counts must be in place before Initialize, which already reports tab 0 to
    // the callback.
    glider->controlSlider.Reset(MakeBar(*window, static_cast<int>(counts.size())));
    glider->subclassSlider.Reset(MakeBar(*window, widest));
    glider->SetSubvariantData(counts);
    glider->Initialize([this](int tab) { tabs.push_back(tab); }, [this] { moves++; }, &fx, &texts);
    return *glider;
  }
  // Builds a bar as a child of the glider's window, with a lock per section 100 units apart and a
  // marker that moves between them.
  TabSlider* MakeBar(engine::GameObject& parent, int sections) {
    engine::GameObject* bar = engine::GameObject::CreateChild(parent, "Bar");
    bar->AddComponent<engine::RectTransform>();
    auto* slider = bar->AddComponent<TabSlider>();
    for (int i = 0; i < sections; ++i) {
      auto* section = engine::GameObject::CreateChild(*bar, "Section")->AddComponent<engine::RectTransform>();
      section->anchoredPosition.x = static_cast<float>(i) * 100.0f;
      slider->horizontalContentLockingRoots.emplace_back(section);
    }
    slider->contentMovementSliderRoot.Reset(engine::GameObject::CreateChild(*bar, "Marker")->AddComponent<engine::RectTransform>());
    return slider;
  }
  // Flat tab k rests at root L - 1 - k.
  static float SlotX(int k) { return -static_cast<float>(k) * kTabWidth; }

  // Ticks until the strip is at rest: not moving, no velocity and no target left. The limit of
  // 1200 ticks is 20 s, after which it returns false instead of hanging. Each tick also checks
  // strip and bars for NaN, which a bar with a single section could produce by dividing by zero.
  bool Settle(int limit = 1200) {
    for (int i = 0; i < limit; ++i) {
      glider->Tick(kDt);
      EXPECT_FALSE(std::isnan(strip->anchoredPosition.x));
      EXPECT_FALSE(std::isnan(glider->controlSlider->CurrentPercentage()));
      EXPECT_FALSE(std::isnan(glider->subclassSlider->CurrentPercentage()));
      if (!glider->IsOnTheMove() && glider->CurrentVelocity() == 0.0f && !glider->Target()) return true;
    }
    return false;
  }

  fakes::RecordingStoreFx fx;
  fakes::MarkingLocalization texts;
  StoreTabGliderSubclassVariant* glider = nullptr;
  engine::RectTransform* strip = nullptr;
  std::vector<int> tabs;
  // Counts the glider's movement callbacks, not its ticks.
  int moves = 0;
};

TEST_F(StoreTabGliderSubclassVariantTest, SlotFractionsRunFromOneToZeroInClassThenSubclassOrder) {
  MakeGlider({2, 2});
  // Four slots have three gaps, so flat tab k sits at 1 - k/3. Class 1, subclass 0 is tab 2 and
  // gives 1/3.
  EXPECT_FLOAT_EQ(glider->KeyPointPerc(0, 0), 1.0f);
  EXPECT_FLOAT_EQ(glider->KeyPointPerc(0, 1), 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(glider->KeyPointPerc(1, 0), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(glider->KeyPointPerc(1, 1), 0.0f);
  // Initialize alone reports the first tab, with no tick needed.
  EXPECT_EQ(tabs, std::vector<int>{0});
}

// The requested class and subclass, which may not exist, and the slot and indices the glider
// should settle on instead.
struct DefaultCase {
  std::vector<int> counts;
  int productClass;
  int productSubclass;
  int slot;  // the flat tab it locks on and reports
  std::pair<int, int> indices;
};

class SubclassVariantMoveToDefaultTest : public StoreTabGliderSubclassVariantTest, public testing::WithParamInterface<DefaultCase> {};

TEST_P(SubclassVariantMoveToDefaultTest, GlidesToTheSlotLocksAndReportsItOnce) {
  const DefaultCase c = GetParam();
  MakeGlider(c.counts);
  ASSERT_TRUE(Settle());
  // Removes the report of tab 0 made by Initialize, so that what follows comes from MoveToDefault.
  tabs.clear();
  glider->MoveToDefault(c.productClass, c.productSubclass);
  ASSERT_TRUE(glider->Target().has_value());
  // The target is set at once, before any tick. Slot 3, for example, lies at -3 * 1080 = -3240.
  EXPECT_FLOAT_EQ(*glider->Target(), SlotX(c.slot));
  ASSERT_TRUE(Settle());
  EXPECT_FLOAT_EQ(strip->anchoredPosition.x, SlotX(c.slot));
  EXPECT_EQ(glider->CurrentType(), c.slot);
  // The indices are the corrected ones, not those asked for.
  EXPECT_EQ(std::make_pair(glider->TypeIndex(), glider->SubTypeIndex()), c.indices);
  // The strip that had to move reports the slot it locked on, once; one already there reports nothing.
  EXPECT_EQ(tabs, c.slot == 0 ? std::vector<int>{} : std::vector<int>{c.slot});
}

// Requests out of range are brought to the nearest valid slot. With {2, 1}, class 1 has one
// subclass, so (1, 1) becomes (1, 0), which is slot 2, and class 5 becomes the last class with the
// same slot.
INSTANTIATE_TEST_SUITE_P(Slots, SubclassVariantMoveToDefaultTest,
                         testing::Values(DefaultCase{{2, 2}, 1, 1, 3, {1, 1}}, DefaultCase{{2, 2}, 0, 1, 1, {0, 1}},
                                         DefaultCase{{2, 2}, 1, 0, 2, {1, 0}}, DefaultCase{{2, 2}, 0, 0, 0, {0, 0}},
                                         DefaultCase{{2, 1}, 1, 1, 2, {1, 0}},   // a subclass the class lacks
                                         DefaultCase{{2, 1}, 5, 0, 2, {1, 0}},   // a class past the last
                                         DefaultCase{{1}, 0, 1, 0, {0, 0}},      // a single slot
                                         DefaultCase{{1, 1}, 1, 0, 1, {1, 0}}));  // single subclasses

TEST_F(StoreTabGliderSubclassVariantTest, AFlingReportsOnlyTheTabItLocksOn) {
  MakeGlider({2, 2});
  ASSERT_TRUE(Settle());
  tabs.clear();
  // A small displacement plus a negative velocity throws the strip towards higher tabs, since tab
  // k rests at -k * 1080.
  strip->anchoredPosition.x = -30.0f;
  glider->SetVelocity(-2500.0f);
  ASSERT_TRUE(Settle());
  // The fling may pass other slots, and those must not be reported.
  ASSERT_EQ(tabs.size(), 1u);
  EXPECT_EQ(tabs.front(), glider->CurrentType());
  EXPECT_NE(glider->CurrentType(), 0);
  EXPECT_FLOAT_EQ(strip->anchoredPosition.x, SlotX(glider->CurrentType()));
  // The exact tab depends on how the strip slows down, so the test asks only that position, flat
  // tab, class and subclass agree with each other.
  const auto [productClass, productSubclass] = SubclassTabs::Split({2, 2}, glider->CurrentType());
  EXPECT_EQ(glider->TypeIndex(), productClass);
  EXPECT_EQ(glider->SubTypeIndex(), productSubclass);
  // The whole fling counts as one movement, and neither Initialize nor settling at the start has
  // added another.
  EXPECT_EQ(moves, 1);
}

TEST_F(StoreTabGliderSubclassVariantTest, TheBarsChooseClassAndSubclassAndKeepTheSubclassInRange) {
  MakeGlider({2, 1});
  ASSERT_TRUE(Settle());
  // Chooses subclass 1 within the current class 0, which is flat tab 1.
  glider->subclassSlider->OnClickSection(1);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(glider->CurrentType(), 1);  // class 0, subclass 1
  glider->controlSlider->OnClickSection(1);
  // Checked before settling: subclass 1 is brought down to 0 at the click itself, so the target is
  // already tab 2 at -2160 and never a slot that does not exist.
  EXPECT_EQ(glider->SubTypeIndex(), 0);  // class 1 has one subclass
  ASSERT_TRUE(glider->Target().has_value());
  EXPECT_FLOAT_EQ(*glider->Target(), SlotX(2));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(tabs.back(), 2);
  // Class 1 is the last of two, so the class bar stands at its far end.
  EXPECT_FLOAT_EQ(glider->controlSlider->CurrentPercentage(), 1.0f);
  EXPECT_FLOAT_EQ(glider->subclassSlider->CurrentPercentage(), 0.0f);  // one subclass: the bar's start, not 0/0
}

TEST_F(StoreTabGliderSubclassVariantTest, InteractionReachesBothBars) {
  MakeGlider({2, 2});
  // Switching the strip must switch its bars too, or a tap on a bar could still move a strip that
  // is meant to be locked.
  glider->SetInteractionTo(false);
  EXPECT_FALSE(glider->controlSlider->IsInteractable());
  EXPECT_FALSE(glider->subclassSlider->IsInteractable());
  glider->SetInteractionTo(true);
  EXPECT_TRUE(glider->subclassSlider->IsInteractable());
}

}  // namespace
