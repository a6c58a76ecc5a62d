// Lint of the authored daily login cycle (assets/settings/DailyLoginRewardSystemSettings.json):
// it loads as the game loads it, and every reward of every day is a known kind with a usable
// amount and an icon that exists.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Assets.h"
#include "fakes/EngineFixture.h"
#include "framework/Gameplay/Systems/DailyLoginReward/DailyLoginRewardSystemSettings.h"
#include "PalomirBuildInfo.h"

namespace {

using namespace vantry::Game::Gameplay::Systems::DailyLoginReward;

class DailyLoginContentTest : public testing_support::EngineFixture {};

void CheckReward(const DailyLoginReward& reward, const std::string& where) {
  SCOPED_TRACE(where);
  EXPECT_STRNE(NameOf(reward.rewardType), "Unknown");
  EXPECT_NE(reward.rewardType, DailyLoginRewardType::None) << "a day that gives nothing";
  EXPECT_GE(reward.rewardAmountOptional, 1);
  EXPECT_TRUE(engine::Assets::Exists(reward.rewardIcon + ".png")) << reward.rewardIcon;
}

TEST_F(DailyLoginContentTest, EveryRewardOfTheCycleIsComplete) {
  engine::Assets::SetRoot(PALOMIR_ASSETS_DIR);
  const auto settings = engine::Assets::LoadSettings<DailyLoginRewardSystemSettings>("settings/DailyLoginRewardSystemSettings");
  ASSERT_FALSE(settings->dailyLoginRewardDataArray.empty());
  EXPECT_EQ(settings->firstDayDailyLoginActivationLevelNumber, 4);
  int day = 0;
  for (const DailyLoginRewardData& data : settings->dailyLoginRewardDataArray) {
    const std::string name = "day " + std::to_string(++day);
    CheckReward(data.freeReward, name + " free");
    CheckReward(data.freeRewardFallback, name + " free fallback");
    CheckReward(data.premiumReward, name + " premium");
    CheckReward(data.premiumRewardFallback, name + " premium fallback");
  }
  // The last fallbacks must always be claimable: coins (or a magnet) never run out.
  for (const DailyLoginReward* last : {&settings->defaultFreeRewardFallback, &settings->defaultPremiumRewardFallback}) {
    CheckReward(*last, "default fallback");
    EXPECT_TRUE(last->rewardType == DailyLoginRewardType::Currency || last->rewardType == DailyLoginRewardType::Magnet);
  }
}

}  // namespace
