// The coin-fly reward animator: its timeline, calls that show nothing, one animator per run, and
// pools that hand each item to one animation at a time, also when cleared mid-flight.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "screens/Rewards/GenericRewardAnimator/OldGenericRewardAnimator.h"
#include "screens/Rewards/GenericRewardAnimator/PalomirOldGenericRewardAnimator.h"
#include "screens/Rewards/RewardsFixture.h"

namespace {

using vantry::Commons::Store::UI::GenericRewardAnimator::ImageAnimationItem;
using vantry::Commons::Store::UI::GenericRewardAnimator::OldGenericRewardAnimator;

// Icons leave 0.1 s apart, 0.005 s less each time down to none; each flies 0.02 s less, at least 0.1 s.
TEST(RewardAnimatorTimeline, IconsLeaveAndFlyOnTheirSchedule) {
  // The gaps shrink 0.1, 0.095, 0.09 and so on, so icon 2 leaves at 0.1 + 0.1 + 0.095 = 0.295.
  // After twenty gaps, 1.05 s in total, nothing is left to shrink and every later icon leaves at
  // 1.15. Flight is 0.7 - 0.02 times the icon: 0.22 for icon 24, while icon 40 would come out at
  // -0.1 and is held at 0.1.
  const struct {
    int icon;
    float leave, flight;
  } cases[] = {{0, 0.1f, 0.7f}, {1, 0.2f, 0.68f}, {2, 0.295f, 0.66f}, {20, 1.15f, 0.3f}, {24, 1.15f, 0.22f}, {40, 1.15f, 0.1f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.icon);
    EXPECT_NEAR(OldGenericRewardAnimator::LeaveTime(c.icon), c.leave, 1e-5f);
    EXPECT_NEAR(OldGenericRewardAnimator::FlightTime(c.icon), c.flight, 1e-5f);
  }
}

constexpr const char* kIcon = R"({"objects": [{"id": 1, "name": "Icon", "components": [{"type": "engine.ui.RectTransform", "id": 2},
  {"type": "engine.ui.Image", "id": 3}, {"type": "vantry.Commons.Store.UI.GenericRewardAnimator.ImageAnimationItem",
  "fields": {"Img": {"ref": 3}, "Tr": {"ref": 2}}}]}]})";
constexpr const char* kLabel = R"({"objects": [{"id": 1, "name": "Label", "components": [{"type": "engine.ui.RectTransform", "id": 2},
  {"type": "engine.ui.Text", "id": 3}, {"type": "vantry.Commons.Store.UI.GenericRewardAnimator.TextAnimatedItem",
  "fields": {"Text": {"ref": 3}, "Tr": {"ref": 2}}}]}]})";
// The order of the children matters: tests reach the origin and destination by index, as children
// 1 and 2, after the animator at 0. The animator is of the derived type but is used through the
// base class.
constexpr const char* kScreen = R"({"objects": [
  {"id": 1, "name": "Screen", "components": [{"type": "engine.ui.Canvas"}, {"type": "engine.ui.RectTransform"}]},
  {"id": 2, "name": "Animator", "parent": 1, "components": [{"type": "engine.ui.RectTransform", "id": 3},
    {"type": "vantry.ProjectInitializer.Store.PalomirOldGenericRewardAnimator",
     "fields": {"references": {"BaseItem": "Icon", "BaseText": "Label", "DefaultLayer": {"ref": 3}}}}]},
  {"id": 4, "name": "Origin", "parent": 1, "components": [{"type": "engine.ui.RectTransform", "fields": {"anchoredPosition": [0, -400]}}]},
  {"id": 5, "name": "Destination", "parent": 1, "components": [{"type": "engine.ui.RectTransform", "fields": {"anchoredPosition": [400, 800]}}]}]})";

class RewardAnimatorTest : public testing_support::RewardsFixture {
 protected:
  void SetUp() override {
    RewardsFixture::SetUp();
    // Both item templates are written before the screen is made, since the animator on it refers
    // to them by name.
    WriteAsset("templates/Icon.json", kIcon);
    WriteAsset("templates/Label.json", kLabel);
    screen = Make("Screen", kScreen);
    animator = OldGenericRewardAnimator::Instance();
  }
  engine::RectTransform* Rect(int child) const { return screen->Children()[static_cast<size_t>(child)]->GetComponent<engine::RectTransform>(); }
  // An animation of `steps` icons that counts its ticks and its end.
  void Fly(int steps, int qty = 20, bool useText = false) {
    // AnimateCurrency takes the quantity before the steps, the reverse of this helper.
    animator->AnimateCurrency(qty, steps, Rect(1), Rect(2), nullptr, glm::vec2(100.0f), useText, true, [this] { ++ticks; },
                              [this] { ++ends; }, 0.0f, nullptr, 200.0f);
  }

  engine::GameObject* screen = nullptr;
  OldGenericRewardAnimator* animator = nullptr;
  // Both counters add up over all animations of a test, so expected values are running totals.
  int ticks = 0;
  int ends = 0;
};

TEST_F(RewardAnimatorTest, NoStepsOrNoCoinsShowNothingAndCallNothing) {
  ASSERT_NE(animator, nullptr);
  Fly(0);
  Fly(5, 0);
  Run(3.0f);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(ends, 0);
  // Counting both pools shows that no item was even created, not just that none is flying.
  EXPECT_EQ(animator->MovingItemCount() + animator->ReadyItemCount(), 0);
}

TEST_F(RewardAnimatorTest, IconsTickOnArrivalAndReturnToThePoolAtTheEnd) {
  Fly(3, 20, true);
  // Items are taken from the pool when the call is made, not when each icon leaves.
  EXPECT_EQ(animator->MovingItemCount(), 3);
  Run(0.95f);  // icon 0 ticks at 0.3 + 0.7 = 1.0 s
  EXPECT_EQ(ticks, 0);
  // This stops at 1.05 s, between icon 0 at 1.0 s and icon 1 at 0.2 + 0.2 + 0.68 = 1.08 s, so
  // exactly one tick is due. Icon 2 follows at about 1.16 s, well inside the next run.
  Run(0.1f);
  EXPECT_EQ(ticks, 1);
  Run(1.5f);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(animator->ReadyItemCount(), 3);
  EXPECT_EQ(animator->MovingItemCount(), 0);
  EXPECT_EQ(animator->ReadyTextCount(), 1);
  EXPECT_EQ(animator->PlayingSequenceCount(), 0);
}

// Disabling mid-flight completes both animations once each; every item is back in its pool once,
// so the next animations get distinct items.
TEST_F(RewardAnimatorTest, ClearingMidFlightReturnsEveryItemOnce) {
  Fly(4);
  Fly(3);
  Run(0.5f);
  // At half a second no icon has arrived, so all seven items are still out when the animator is
  // disabled.
  animator->GetGameObject().SetActive(false);
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(animator->PlayingSequenceCount(), 0);
  EXPECT_EQ(animator->MovingItemCount(), 0);
  EXPECT_EQ(animator->ReadyItemCount(), 7);
  animator->GetGameObject().SetActive(true);
  // Five and two again need seven items but split them differently from four and three, so the
  // pool is drained exactly and items cross from one animation to another.
  Fly(5);
  Fly(2);
  // A set of addresses drops repeats: an item returned twice and handed to two animations would
  // leave fewer than seven entries.
  std::set<const ImageAnimationItem*> handed;
  for (const auto& item : animator->MovingItems()) handed.insert(item.Get());
  EXPECT_EQ(handed.size(), 7u);
  EXPECT_EQ(animator->ReadyItemCount(), 0);
  Run(3.0f);
  // Two ends from the disabling and two from these flights; a completion called twice would raise
  // the total.
  EXPECT_EQ(ends, 4);
  EXPECT_EQ(animator->ReadyItemCount(), 7);
}

TEST_F(RewardAnimatorTest, ASecondAnimatorDestroysItselfAndTheFirstKeepsServing) {
  engine::GameObject* second = Make("Screen", kScreen);
  // A frame passes so that the second animator's removal has taken effect before it is looked for.
  Step();
  EXPECT_EQ(OldGenericRewardAnimator::Instance(), animator);
  // Only the component is gone; its screen object is still there to be searched.
  EXPECT_EQ(second->GetComponentInChildren<OldGenericRewardAnimator>(), nullptr);
}

}  // namespace
