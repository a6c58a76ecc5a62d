// The success screen's level coins: the counter's steps by zone and power-up with their labels,
// the count's timing and rounding, the video count that replaces pending steps, and the coin
// images of the collect.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Format.h"
#include "engine/ui/Text.h"
#include "screens/Rewards/CurrencyCollectAnimatorUI.h"
#include "screens/Rewards/CurrencyCollectedInLevelPanelUI.h"
#include "screens/Rewards/RewardsFixture.h"

namespace {

using vantry::Game::UI::CurrencyCollectAnimatorUI;
using vantry::Game::UI::CurrencyCollectedInLevelPanelUI;

constexpr const char* kPanel = R"({"objects": [
  {"id": 1, "name": "Coins", "components": [{"type": "engine.ui.RectTransform"}, {"type": "engine.ui.Text", "id": 2},
    {"type": "vantry.Game.UI.CurrencyCollectedInLevelPanelUI", "fields": {"coinsCollectedInLevelTxt": {"ref": 2},
      "multiplierZoneMultiplierContainer": {"multiplierText": {"ref": 12}, "scaleAnimation": {"ref": 11}},
      "powerUpMultiplierContainer": {"multiplierText": {"ref": 22}, "scaleAnimation": {"ref": 21}},
      "rvRewardMultiplierContainer": {"multiplierText": {"ref": 32}, "scaleAnimation": {"ref": 31}}}}]},
  {"id": 10, "name": "Zone", "parent": 1, "active": false, "components": [{"type": "engine.ui.RectTransform"},
    {"type": "engine.tween.TweenAnimation", "id": 11, "fields": {"animationType": "Scale", "endValue": [0.2, 0.2, 0.2], "isFrom": true, "autoPlay": false}},
    {"type": "engine.ui.Text", "id": 12}]},
  {"id": 20, "name": "PowerUp", "parent": 1, "active": false, "components": [{"type": "engine.ui.RectTransform"},
    {"type": "engine.tween.TweenAnimation", "id": 21, "fields": {"animationType": "Scale", "endValue": [0.2, 0.2, 0.2], "isFrom": true, "autoPlay": false}},
    {"type": "engine.ui.Text", "id": 22}]},
  {"id": 30, "name": "Video", "parent": 1, "active": false, "components": [{"type": "engine.ui.RectTransform"},
    {"type": "engine.tween.TweenAnimation", "id": 31, "fields": {"animationType": "Scale", "endValue": [0.2, 0.2, 0.2], "isFrom": true, "autoPlay": false}},
    {"type": "engine.ui.Text", "id": 32}]}]})";

class CoinSequenceTest : public testing_support::RewardsFixture {
 protected:
  void SetUp() override {
    RewardsFixture::SetUp();
    root = Make("Coins", kPanel);
    panel = root->GetComponent<CurrencyCollectedInLevelPanelUI>();
  }
  std::string Counter() const { return root->GetComponent<engine::Text>()->GetText(); }
  // The label's text when shown, else "-".
  std::string Label(int child) const {
    const engine::GameObject& label = *root->Children()[static_cast<size_t>(child)];
    return label.ActiveSelf() ? label.GetComponent<engine::Text>()->GetText() : "-";
  }
  void Prepare() {
    panel->ResetPanel();
    panel->AnimateMultiplierSequence();
  }

  engine::GameObject* root = nullptr;
  CurrencyCollectedInLevelPanelUI* panel = nullptr;
};

// Raw coins at once, the zone's multiple after 1 s (counted over 0.5 s), the power-up's 1 s later.
TEST_F(CoinSequenceTest, CountsUpByZoneThenPowerUpWithTheirLabels) {
  const struct {
    int coins, zone;
    float powerUp;
    std::string zoneTotal, finalTotal, zoneLabel, powerUpLabel;
  } cases[] = {
      {10, 3, 1.0f, "30", "30", "X3", "-"},      // no power-up label at 1, the count still runs
      {10, 1, 1.5f, "10", "15", "X1", "X1.5"},   // a zone of 1 still shows its label
      {1250, 2, 1.25f, "2,500", "3,125", "X2", "X1.25"},
      {7, 3, 0.5f, "21", "10", "X3", "-"},       // 10.5 rounds to even
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.coins) + " x" + std::to_string(c.zone) + " x" + std::to_string(c.powerUp));
    EarnCoins(c.coins, c.zone, c.powerUp);
    Prepare();
    EXPECT_EQ(Counter(), engine::Format::N0(c.coins));
    EXPECT_EQ(Label(0), "-");
    Run(1.7f);
    EXPECT_EQ(Counter(), c.zoneTotal);
    EXPECT_EQ(Label(0), c.zoneLabel);
    EXPECT_EQ(Label(1), "-");
    Run(1.0f);
    EXPECT_EQ(Counter(), c.finalTotal);
    EXPECT_EQ(Label(1), c.powerUpLabel);
    EXPECT_EQ(Label(2), "-");
  }
}

TEST_F(CoinSequenceTest, CountsTruncateOnTheWayAndEndExactlyOnTheTarget) {
  panel->ForceInstantUpdateCoinsCollectedInLevelText(0);
  int callbacks = 0;
  std::vector<int> shown;
  panel->UpdateCoinsCollectedInLevelText(7, 0.5f, [&] { ++callbacks; });
  for (int i = 0; i < 40; ++i) {
    Step();
    shown.push_back(panel->CurrencyCurrent());
  }
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(shown.back(), 7);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_LE(*std::max_element(shown.begin(), shown.end()), 7);
  EXPECT_NE(std::find(shown.begin(), shown.end(), 3), shown.end());  // on the way, whole coins
  // Over no time: at once, with the callback.
  panel->UpdateCoinsCollectedInLevelText(3, 0.0f, [&] { ++callbacks; });
  Step();
  EXPECT_EQ(panel->CurrencyCurrent(), 3);
  EXPECT_EQ(callbacks, 2);
}

TEST_F(CoinSequenceTest, AVideoResultBeforeTheStepsReplacesThem) {
  EarnCoins(10, 3, 1.5f);  // 45 with multipliers
  Prepare();
  Run(0.2f);
  int done = 0;
  panel->AnimateRvWatchedSequence(2, [&] { ++done; });
  Run(3.0f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Counter(), "90");
  EXPECT_EQ(Label(0), "-");  // the zone and power-up steps never came
  EXPECT_EQ(Label(1), "-");
  EXPECT_EQ(Label(2), "X2");
}

// A step's count and the flow's count never run together: the flow's count (the drain) stops the
// step's and calls back in its own time, and a step arriving during it gives way.
TEST_F(CoinSequenceTest, TheDrainIsNeverSpedUpOrCutShortByAStep) {
  EarnCoins(100, 2, 1.0f);
  Prepare();
  Run(1.2f);  // the zone step's count is running
  ASSERT_TRUE(panel->IsCounting());
  int drained = 0;
  int frames = 0;
  panel->UpdateCoinsCollectedInLevelText(0, 0.5f, [&] { ++drained; });
  while (drained == 0 && frames < 120) {
    Step();
    ++frames;
  }
  EXPECT_EQ(drained, 1);
  EXPECT_GE(frames, 30);  // the full 0.5 s, not half of it
  EXPECT_EQ(Counter(), "0");
  Run(2.0f);  // the power-up step's timer was dropped with the drain
  EXPECT_EQ(Counter(), "0");
}

TEST(CollectCoinImages, SpawnOneCoinPerDelayThatFitsAtMostThePool) {
  const struct {
    float duration, delay, move;
    int pool, coins;
  } cases[] = {{1.0f, 0.1f, 0.4f, 15, 7}, {1.0f, 0.1f, 0.4f, 5, 5}, {0.4f, 0.1f, 0.4f, 15, 1}, {0.3f, 0.1f, 0.4f, 15, 0}, {3.0f, 0.1f, 0.4f, 15, 15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.duration) + " pool " + std::to_string(c.pool));
    EXPECT_EQ(CurrencyCollectAnimatorUI::CoinCount(c.duration, c.delay, c.move, c.pool), c.coins);
  }
}

class CollectCoinImagesFly : public testing_support::RewardsFixture {};

TEST_F(CollectCoinImagesFly, EndAfterTheLastSpawnAndResetToTheSpawnPoint) {
  WriteAsset("templates/Coin.json", R"({"objects": [{"id": 1, "name": "Coin", "components": [{"type": "engine.ui.RectTransform"}]}]})");
  engine::GameObject* root = Make("Fly", R"({"objects": [
    {"id": 1, "name": "Fly", "components": [{"type": "engine.ui.RectTransform"}, {"type": "vantry.Game.UI.CurrencyCollectAnimatorUI",
      "fields": {"currencyImageTemplate": "Coin", "spawn": {"ref": 2}, "target": {"ref": 3}}}]},
    {"id": 2, "name": "Spawn", "parent": 1, "components": [{"type": "engine.ui.RectTransform", "fields": {"anchoredPosition": [0, -300]}}]},
    {"id": 3, "name": "Target", "parent": 1, "components": [{"type": "engine.ui.RectTransform", "fields": {"anchoredPosition": [300, 600]}}]}]})");
  auto* fly = root->GetComponent<CurrencyCollectAnimatorUI>();
  fly->Initialize();
  fly->Initialize();
  ASSERT_EQ(fly->CurrencyImages().size(), 15u);
  int ended = 0;
  fly->AnimateCurrencyImages([&] { ++ended; }, 1.0f, 0.1f, 0.4f);
  Run(0.65f);
  EXPECT_EQ(ended, 0);
  Run(0.1f);
  EXPECT_EQ(ended, 1);
  auto active = [&] {
    int n = 0;
    for (const auto& image : fly->CurrencyImages()) n += image->GetGameObject().ActiveSelf() ? 1 : 0;
    return n;
  };
  EXPECT_GT(active(), 0);  // the last coins are still on their way
  fly->ResetAnimator();
  EXPECT_EQ(active(), 0);
  const glm::vec3 spawn = root->Children()[0]->GetComponent<engine::RectTransform>()->Position();
  EXPECT_EQ(fly->CurrencyImages()[0]->Position(), spawn);
  EXPECT_EQ(fly->CurrencyImages()[0]->GetTransform().LocalScale(), glm::vec3(1.0f));
}

}  // namespace
