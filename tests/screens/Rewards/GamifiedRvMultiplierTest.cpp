// The multiplier bar: its mirrored cells, the cell under the cursor, the free-skin cell's text as
// the skin's availability changes, and the stop: free on the first levels, after a video later.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "screens/GamifiedRVMultiplier/GamifiedRvMultiplier.h"
#include "screens/Rewards/RewardsFixture.h"

namespace {

using vantry::Game::UI::BarItemInfo;
using vantry::Game::UI::GamifiedRvMultiplier;
using vantry::Game::UI::GamifiedRvRewardType;
using vantry::Game::UI::MultiplierBarItem;

BarItemInfo Cell(int multiplier) { return {GamifiedRvRewardType::Multiplier, multiplier}; }
BarItemInfo FreeSkin(int multiplier) { return {GamifiedRvRewardType::FreeSkin, multiplier}; }

// The multiplier is appended because a free-skin cell's text hides it: without "/1" and "/9" two
// such cells would look alike and their order could not be checked.
std::vector<std::string> Texts(const std::vector<BarItemInfo>& cells, bool skin) {
  std::vector<std::string> out;
  for (const BarItemInfo& c : cells) out.push_back(MultiplierBarItem::CellText(c, skin) + "/" + std::to_string(c.m_Multiplier));
  return out;
}

TEST(MultiplierBarCells, AreSortedThenMirroredAroundTheHighest) {
  // A list of n infos gives 2n - 1 cells, rising to the highest and back, with the highest
  // appearing once; four infos make seven cells. Rank is not the multiplier alone: a free-skin
  // cell stands above every plain one, so FreeSkin(1) lands inside Cell(4), and only free-skin
  // cells are ordered among themselves by number. A single info gives an empty bar, not a bar of
  // one cell. The INT_MAX and INT_MIN row rules out a comparison by subtraction, which would
  // overflow.
  const struct {
    const char* name;
    std::vector<BarItemInfo> infos;
    std::vector<std::string> cells;  // text/multiplier with a skin available
  } cases[] = {
      {"free skin in the middle", {Cell(2), Cell(5), FreeSkin(9), Cell(3)},
       {"x2/2", "x3/3", "x5/5", "FREE SKIN/9", "x5/5", "x3/3", "x2/2"}},
      {"two cells", {Cell(3), Cell(2)}, {"x2/2", "x3/3", "x2/2"}},
      {"one cell builds none", {Cell(5)}, {}},
      {"none", {}, {}},
      {"two free-skin cells by multiplier", {FreeSkin(9), Cell(4), FreeSkin(1)},
       {"x4/4", "FREE SKIN/1", "FREE SKIN/9", "FREE SKIN/1", "x4/4"}},
      {"extreme multipliers compare without overflow", {Cell(INT_MAX), Cell(INT_MIN), Cell(0)},
       {"x" + std::to_string(INT_MIN) + "/" + std::to_string(INT_MIN), "x0/0", "x" + std::to_string(INT_MAX) + "/" + std::to_string(INT_MAX),
        "x0/0", "x" + std::to_string(INT_MIN) + "/" + std::to_string(INT_MIN)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Texts(GamifiedRvMultiplier::CellOrder(c.infos), true), c.cells);
  }
  // Without a skin a free-skin cell reads its multiplier.
  EXPECT_EQ(MultiplierBarItem::CellText(FreeSkin(6), false), "x6");
}

// Points away from the cell edges, where float division can land one cell lower; at the exact
// right end of a 5-cell bar the index is one past the last cell (a stop reads the last).
TEST(MultiplierBarCursor, PicksTheCellUnderIt) {
  // The x is measured from the bar's centre, so half the width is added before dividing by the
  // cell width. With 7 cells over 700 each is 100 wide: -201 + 350 = 149 gives cell 1, and 149 +
  // 350 = 499 gives cell 4. Left of the bar the index is held at 0. On the right it is held at the
  // cell count, so 400 on a 500-wide bar gives 5, not 6, and a caller must bring that down before
  // indexing.
  const struct {
    float x, width;
    int cells, cell;
  } cases[] = {{-350.0f, 700.0f, 7, 0}, {-299.0f, 700.0f, 7, 0}, {-201.0f, 700.0f, 7, 1}, {0.0f, 700.0f, 7, 3},
               {149.0f, 700.0f, 7, 4}, {349.0f, 700.0f, 7, 6}, {-500.0f, 700.0f, 7, 0}, {250.0f, 500.0f, 5, 5}, {400.0f, 500.0f, 5, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(GamifiedRvMultiplier::CellIndexAt(c.x, c.width, c.cells), c.cell);
  }
}

// The text and its shadow both refer to component 4, so the cell has a single label, and the first
// Text found below it is the one the bar writes.
constexpr const char* kCell = R"({"objects": [
  {"id": 1, "name": "Cell", "components": [{"type": "engine.ui.RectTransform"}, {"type": "engine.ui.Image", "id": 2},
    {"type": "vantry.Game.UI.MultiplierBarItem", "fields": {"m_Image": {"ref": 2}, "m_Text": {"ref": 4}, "m_Shadow": {"ref": 4}}}]},
  {"id": 3, "name": "Label", "parent": 1, "components": [{"type": "engine.ui.RectTransform"}, {"type": "engine.ui.Text", "id": 4}]}]})";

// Both offers list four infos, so either builds seven cells, each 100 wide over the 700-wide
// container, with the best one at index 3. The ordinary list is deliberately unsorted (5 before
// 4). The video button is wired by name to the bar's OnRvButtonPressed, so pressing it in a test
// runs the real stop. "Cell" must match the template file that SetUp writes.
constexpr const char* kBar = R"({"objects": [
  {"id": 1, "name": "Bar", "components": [{"type": "engine.ui.RectTransform"}, {"type": "vantry.Game.UI.GamifiedRvMultiplier", "id": 2,
    "fields": {"m_Cursor": {"ref": 11}, "m_ContinueText": {"ref": 15}, "watchRvIcon": {"ref": 16}, "rvLoadingIcon": {"ref": 17},
      "coinImageMask": {"ref": 18}, "m_BarItemTemplate": "Cell", "m_BarItemContainer": {"ref": 10}, "m_RvButton": {"ref": 12},
      "m_NoThanksButton": {"ref": 13}, "m_RvText": {"ref": 14}, "specialOfferBorder": {"ref": 19},
      "m_BarItemInfo": [{"m_Multiplier": 2}, {"m_Multiplier": 3}, {"m_Multiplier": 5}, {"m_Multiplier": 4}],
      "m_BarItemInfoMeaningfulAB": [{"m_Multiplier": 2}, {"m_Multiplier": 3}, {"m_Multiplier": 5}, {"m_RewardType": "FreeSkin", "m_Multiplier": 6}]}}]},
  {"id": 10, "name": "Cells", "parent": 1, "components": [{"type": "engine.ui.RectTransform", "fields": {"sizeDelta": [700, 100]}}]},
  {"id": 11, "name": "Cursor", "parent": 1, "components": [{"type": "engine.ui.RectTransform"}]},
  {"id": 12, "name": "Video", "parent": 1, "components": [{"type": "engine.ui.RectTransform"},
    {"type": "engine.ui.Button", "fields": {"onClickCalls": [{"target": {"ref": 2}, "method": "OnRvButtonPressed"}]}}]},
  {"id": 13, "name": "NoThanks", "parent": 1, "components": [{"type": "engine.ui.RectTransform"}, {"type": "engine.ui.Button"}]},
  {"id": 14, "name": "Payout", "parent": 1, "components": [{"type": "engine.ui.RectTransform"}, {"type": "engine.ui.Text"}]},
  {"id": 15, "name": "Continue", "parent": 1, "active": false, "components": [{"type": "engine.ui.RectTransform"}, {"type": "engine.ui.Text"}]},
  {"id": 16, "name": "VideoIcon", "parent": 12},
  {"id": 17, "name": "LoadingIcon", "parent": 12},
  {"id": 18, "name": "Coin", "parent": 14, "components": [{"type": "engine.ui.Mask"}]},
  {"id": 19, "name": "Border", "parent": 1, "active": false}]})";

class MultiplierBarTest : public testing_support::RewardsFixture {
 protected:
  void SetUp() override {
    RewardsFixture::SetUp();
    // One test runs SetUp again for each of its cases on the same fixture object, so reports left
    // by the previous case have to go.
    reports.clear();
    // Written before the bar is used, since the bar's fields name this template for its cells.
    WriteAsset("templates/Cell.json", kCell);
    root = Make("Bar", kBar);
    bar = root->GetComponent<GamifiedRvMultiplier>();
    stops = bar->OnRvWatched.Subscribe([this](bool completed, int multiplier, GamifiedRvRewardType type) {
      // The multiplier is recorded for unfinished videos too, which lets a test see where the
      // cursor stood when the report came.
      reports.push_back(std::string(completed ? "completed" : "unfinished") + " x" + std::to_string(multiplier) +
                        (type == GamifiedRvRewardType::FreeSkin ? " free skin" : ""));
    });
  }
  // Looks at direct children only, so the icons under "Video" and the coin under "Payout" are not
  // found by name here. A wrong name throws and fails the test instead of handing back a null
  // object.
  engine::GameObject& Child(const char* name) const {
    for (const auto& child : root->Children())
      if (child->Name() == name) return *child;
    throw std::runtime_error(name);
  }
  // Reads the labels as displayed, left to right, and not what CellText would answer, so a kept
  // cell with a stale label is caught.
  std::vector<std::string> CellTexts() const {
    std::vector<std::string> out;
    for (const auto& cell : bar->BarItems()) out.push_back(cell->GetGameObject().GetComponentInChildren<engine::Text>()->GetText());
    return out;
  }
  float CursorX() const { return Child("Cursor").GetComponent<engine::RectTransform>()->anchoredPosition.x; }
  // Shows the bar on the screen after this level index and lets the cursor reach the middle cell.
  void ShowAt(int levelIndex) {
    // The level index goes in before the bar is set up and shown, because it decides whether a
    // stop is free or needs a video.
    Systems::LevelSystem->SetLevelIndex(levelIndex);
    bar->Setup(false, false);
    bar->Show();
    // Index 3 is the middle of seven cells, where the ordinary offer pays x5; this is why a
    // completed stop is expected to report x5.
    StepUntil([&] { return bar->CurrentBarItemIndex() == 3; });
  }

  // Neither pointer owns its object, and both are replaced whenever SetUp runs.
  engine::GameObject* root = nullptr;
  GamifiedRvMultiplier* bar = nullptr;
  std::vector<std::string> reports;
  vantry::Commons::Events::EventToken stops;
};

TEST_F(MultiplierBarTest, KeepsItsCellsForTheSameOfferButAlwaysShowsWhatTheFreeSkinCellPays) {
  // The first argument picks the list that holds the free-skin cell, the second says whether there
  // is a skin to win.
  bar->Setup(true, true);
  ASSERT_EQ(CellTexts(), (std::vector<std::string>{"x2", "x3", "x5", "FREE SKIN", "x5", "x3", "x2"}));
  EXPECT_TRUE(Child("Border").ActiveSelf());
  // The address is kept to show that the next Setup reuses this very cell. Since the cells are not
  // rebuilt, their texts must be refreshed separately, or the cell would go on promising a skin
  // while paying x6.
  const MultiplierBarItem* middle = bar->BarItems()[3].Get();
  bar->Setup(true, false);  // no skin to win on this screen: the cell pays its multiplier, and says so
  EXPECT_EQ(bar->BarItems()[3].Get(), middle);
  EXPECT_EQ(CellTexts()[3], "x6");
  bar->Setup(true, true);
  EXPECT_EQ(CellTexts()[3], "FREE SKIN");
  bar->Setup(false, false);  // an ordinary bar is built anew
  Step();
  EXPECT_EQ(CellTexts(), (std::vector<std::string>{"x2", "x3", "x4", "x5", "x4", "x3", "x2"}));
  EXPECT_FALSE(Child("Border").ActiveSelf());
}

TEST_F(MultiplierBarTest, PayoutUnderTheCursorIsTheCellsMultipleOrTheFreeSkin) {
  // 40 coins times zone 3 times power-up 1.0 make 120, and the middle cell's x5 turns that into
  // 600.
  EarnCoins(40, 3, 1.0f);  // 120 with multipliers
  Systems::LevelSystem->SetLevelIndex(1);
  bar->Setup(false, false);
  bar->Show();
  StepUntil([&] { return bar->CurrentBarItemIndex() == 3; });
  EXPECT_EQ(Child("Payout").GetComponent<engine::Text>()->GetText(), "600");
  // The coin is the payout's only child. Its graphic accompanies an amount of coins and is hidden
  // when the payout is a skin.
  EXPECT_TRUE(Child("Payout").Children()[0]->GetComponent<engine::Mask>()->showMaskGraphic);
  bar->Setup(true, true);
  bar->Show();
  StepUntil([&] { return bar->CurrentBarItemIndex() == 3; });
  EXPECT_EQ(Child("Payout").GetComponent<engine::Text>()->GetText(), "FREE SKIN");
  EXPECT_FALSE(Child("Payout").Children()[0]->GetComponent<engine::Mask>()->showMaskGraphic);
}

// Level index 2 is the screen after level number 2: still free. From index 3 a video is needed;
// without one nothing happens, an unfinished one sweeps again from the left end.
TEST_F(MultiplierBarTest, StopsForFreeOnTheFirstLevelsAndAfterAVideoLater) {
  const struct {
    const char* name;
    int levelIndex;
    engine::SdkAdsMode ads;
    std::vector<std::string> reports;
    bool sweeping;  // after the press
  } cases[] = {
      {"free", 2, engine::SdkAdsMode::None, {"completed x5"}, false},
      {"video watched", 3, engine::SdkAdsMode::Fill, {"completed x5"}, false},
      {"video unfinished", 3, engine::SdkAdsMode::Fail, {"unfinished x2"}, true},  // read after the sweep restarts
      {"no video", 3, engine::SdkAdsMode::None, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh bar and level system. The order keeps the calls paired: the first
    // TearDown closes the framework's own SetUp, and the framework's final TearDown closes the
    // last SetUp here.
    TearDown();
    SetUp();
    CaptureTrace();
    // Comes after SetUp, which starts the ads in Fill mode and would override an earlier choice.
    UseAds(c.ads);
    ShowAt(c.levelIndex);
    const float before = CursorX();
    Child("Video").GetComponent<engine::Button>()->Press();
    Step(3);
    EXPECT_EQ(reports, c.reports);
    EXPECT_EQ(bar->CursorTween().IsPlaying(), c.sweeping);
    // True when the first report begins with "completed"; the empty check comes first because the
    // "no video" case has no report to read.
    const bool stopped = !c.reports.empty() && c.reports[0].rfind("completed", 0) == 0;
    EXPECT_EQ(Child("Video").ActiveSelf(), !stopped);
    EXPECT_EQ(Child("Continue").ActiveSelf(), stopped);
    if (c.ads == engine::SdkAdsMode::Fail) {
      // The middle cell spans -50 to 50 and the left end is at -350, so a restart moves the cursor
      // by roughly 300, far more than the margin of 100.
      EXPECT_LT(CursorX(), before - 100.0f);  // back near the left end
    }
    if (stopped) {
      const float at = CursorX();
      Step(30);
      // Half a second of frames would move a cursor that was still sweeping, so an exactly equal
      // position proves the pause.
      EXPECT_EQ(CursorX(), at);  // paused on the chosen cell
      EXPECT_EQ(reports.size(), 1u);
    }
  }
}

TEST_F(MultiplierBarTest, NoThanksShowsAfterItsDelayAndAStopHidesIt) {
  // Level index 1 makes the stop free, so the press further down completes without a video.
  ShowAt(1);
  EXPECT_FALSE(Child("NoThanks").ActiveSelf());
  Run(2.0f);
  EXPECT_TRUE(Child("NoThanks").ActiveSelf());
  // Showing the bar again hides the button and starts its delay afresh, leaving an appearance
  // pending when the stop comes.
  bar->Show();
  EXPECT_FALSE(Child("NoThanks").ActiveSelf());
  Child("Video").GetComponent<engine::Button>()->Press();
  // Longer than the 2 seconds after which the button was seen above, so an appearance that was not
  // cancelled would show up here.
  Run(2.5f);
  EXPECT_FALSE(Child("NoThanks").ActiveSelf());  // the pending appearance went with the stop
}

}  // namespace
