// The success screen's partial-unlock bar and its plug into the result screens' seams.
#include <gtest/gtest.h>

#include "framework/Levels/LevelEvents.h"
#include "screens/Popups/PopupsFixture.h"
#include "screens/Popups/SkinPartialUnlockPanel.h"
#include "screens/Popups/SuccessScreenPopupSeams.h"
#include "screens/Results/LevelResultSeams.h"

namespace {

using vantry::Commons::Levels::LevelEvents;
using vantry::Game::UI::LevelResultSeams;
using vantry::Game::UI::SkinPartialUnlockPanel;

// Builds a small success screen and plays the partial-unlock bar through it, from the store's
// progress to the text, fill and colour on show. The store and the level-created event come first,
// because PreparePanel takes its percentages from them; Animate or AnimateAfterDelay then moves
// the bar on. The Seams object links the same panel and the claim pop-up to the shared
// LevelResultSeams, through which the last test drives both.
constexpr const char* kScreen = R"({"objects": [
  {"id": 1, "name": "Screen", "components": [{"type": "engine.ui.RectTransform"}]},
  {"id": 10, "name": "Partial", "active": false, "parent": 1, "components": [{"type": "vantry.Game.UI.SkinPartialUnlockPanel", "id": 11,
    "fields": {"skinUnlockBgImg": {"ref": 13}, "skinUnlockFillImg": {"ref": 15}, "unlockPercentTxt": {"ref": 17},
      "fullyUnlockedColor": [1, 0.8, 0.2, 1], "partialUnlockColor": [1, 1, 1, 1]}}]},
  {"id": 12, "name": "Back", "parent": 10, "components": [{"type": "engine.ui.Image", "id": 13}]},
  {"id": 14, "name": "Fill", "parent": 10, "components": [{"type": "engine.ui.Image", "id": 15}]},
  {"id": 16, "name": "Percent", "parent": 10, "components": [{"type": "engine.ui.Text", "id": 17}]},
  {"id": 20, "name": "Claim", "active": false, "parent": 1, "components": [{"type": "vantry.Game.UI.SkinPartialUnlockPopUp", "id": 21}]},
  {"id": 30, "name": "Seams", "parent": 1, "components": [{"type": "vantry.Game.UI.SuccessScreenPopupSeams",
    "fields": {"skinPartialUnlockPanel": {"ref": 11}, "skinPartialUnlockPopUp": {"ref": 21}}}]}]})";

class PartialUnlockPanelTest : public testing_support::PopupsFixture {
 protected:
  void SetUp() override {
    PopupsFixture::SetUp();
    WriteAsset("templates/Screen.json", kScreen);
  }
  // Sets root, which the three readers below dereference, so it has to run before them. Partial
  // starts inactive in the template and is found by name all the same.
  SkinPartialUnlockPanel& MakeScreen() {
    root = engine::InstantiateTemplate("Screen", nullptr);
    return *FindIn(*root, "Partial")->GetComponent<SkinPartialUnlockPanel>();
  }
  std::string Shown() const { return FindIn(*root, "Percent")->GetComponent<engine::Text>()->GetText(); }
  float Fill() const { return FindIn(*root, "Fill")->GetComponent<engine::Image>()->FillAmount(); }
  glm::vec4 FillColour() const { return FindIn(*root, "Fill")->GetComponent<engine::Image>()->color; }

  engine::GameObject* root = nullptr;
};

TEST_F(PartialUnlockPanelTest, ShowsWhereTheBarStoodThenFillsToWhereItStandsAfterTheDelay) {
  StartStore(5);
  LevelEvents::TriggerLevelCreated(3);  // the fourth of five levels: 80 %, one level is 20 %
  auto& panel = MakeScreen();
  panel.PreparePanel();
  ASSERT_TRUE(panel.WillDisplayPartialSkin());
  EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
  // The bar starts one level back: 80 % less 20 % gives 60 %.
  EXPECT_EQ(Shown(), "60% UNLOCKED");
  EXPECT_FLOAT_EQ(Fill(), 0.6f);
  panel.AnimateAfterDelay(panel.AnimationDefaultDelay());
  // 54 frames, just short of the one-second delay, so nothing may have moved yet.
  StepSeconds(0.9f);
  EXPECT_EQ(Shown(), "60% UNLOCKED");
  StepSeconds(0.35f);  // a quarter of a second into the 0.5 s count
  EXPECT_GT(Fill(), 0.6f);
  EXPECT_LT(Fill(), 0.8f);
  // In total 105 frames have run, about 1.75 s, which is past the delay and the 0.5 s count
  // together.
  StepSeconds(0.5f);
  EXPECT_EQ(Shown(), "80% UNLOCKED");
  EXPECT_FLOAT_EQ(Fill(), 0.8f);
  // White is the template's partialUnlockColor, kept because the bar stopped below 100 %.
  EXPECT_EQ(FillColour(), glm::vec4(1.0f));
}

TEST_F(PartialUnlockPanelTest, ReachingAHundredPercentEndsOnTheUnlockTextInTheUnlockedColour) {
  StartStore(5);
  LevelEvents::TriggerLevelCreated(4);  // the fifth of five: 100 %
  auto& panel = MakeScreen();
  panel.PreparePanel();
  EXPECT_EQ(Shown(), "80% UNLOCKED");
  // Animate starts without a delay, so 0.7 s is enough for the whole 0.5 s count.
  panel.Animate();
  StepSeconds(0.7f);
  EXPECT_EQ(Shown(), "SKIN UNLOCKED");
  EXPECT_EQ(FillColour(), glm::vec4(1.0f, 0.8f, 0.2f, 1.0f));
}

TEST_F(PartialUnlockPanelTest, WithoutATargetThePanelHidesItself) {
  // With zero partial levels the fixture turns isUsingPartialUnlock off, so the store has no
  // target to offer the panel.
  StartStore();  // no partial unlock
  auto& panel = MakeScreen();
  panel.PreparePanel();
  EXPECT_FALSE(panel.WillDisplayPartialSkin());
  EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
}

TEST_F(PartialUnlockPanelTest, TheScreenFillsTheResultSeamsForwardsTheCloseAndEmptiesThemWhenItGoes) {
  StartStore(5);
  LevelEvents::TriggerLevelCreated(4);
  MakeScreen();
  // The reference stays valid after the screen is destroyed, so the final checks look at the same
  // object that was filled.
  LevelResultSeams& seams = LevelResultSeams::Get();
  ASSERT_TRUE(seams.partialUnlockPanelPreparePanel);
  ASSERT_TRUE(seams.partialUnlockPopUpSetup);
  seams.partialUnlockPanelPreparePanel();
  EXPECT_TRUE(seams.partialUnlockPanelWillDisplayPartialSkin());
  std::vector<bool> closed;
  auto token = LevelResultSeams::OnPartialSkinPopupClosed.Subscribe([&](bool claimed) { closed.push_back(claimed); });
  seams.partialUnlockPopUpSetup();
  seams.partialUnlockPopUpOpen(0.0f);
  // Even an opening with zero delay needs frames to take effect before IsOpen is checked.
  Step(2);
  auto* popup = FindIn(*root, "Claim")->GetComponent<vantry::Game::UI::SkinPartialUnlockPopUp>();
  ASSERT_TRUE(popup->IsOpen());
  popup->OnNoThanksButtonPressed();
  // A single false arrives: the pop-up closed without a claim, and its own event was passed on to
  // the shared one.
  EXPECT_EQ(closed, std::vector<bool>{false});
  // The event is static and the lambda holds a reference to the local vector, so the subscription
  // has to end before this test returns.
  LevelResultSeams::OnPartialSkinPopupClosed.Unsubscribe(token);
  engine::Destroy(root);
  Step();
  EXPECT_FALSE(seams.partialUnlockPanelPreparePanel);
  EXPECT_FALSE(seams.partialUnlockPopUpOpen);
}

}  // namespace
