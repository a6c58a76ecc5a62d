/*
 * Guards between the level-end widgets and the game systems, which may be absent. Each call but
 * Trace tests its system pointer first and, when that is empty, does nothing or returns false,
 * zero or the caller's fallback, so widgets need no checks of their own.
 */
#include "screens/Rewards/RewardCalls.h"

#include "engine/platform/Trace.h"
#include "framework/ABTest/ABTestConfig.h"
#include "framework/ABTest/ABTestSystem.h"
#include "framework/Analytics/Analytics.h"
#include "framework/Analytics/GameAnalyticsParameter.h"
#include "framework/Gameplay/Systems/AdsControllerSystem.h"
#include "framework/Init/GameSystems.h"
#include "gameplay/Systems/CurrencyTrackerSystem.h"

namespace vantry::Game::UI::Rewards {

using ProjectInitializer::Init::GameSystems;

void LogRewardedVideoFinished(const std::string& rewardedType, bool hasFinishedWatching) {
  if (!GameSystems::AnalyticsSystem) return;
  GameSystems::AnalyticsSystem->LogEvent(
      "REWARDED_VIDEO_FINISHED", 0,
      {Support::AnalyticsParametersGameSpecific::Parse("Rewarded_Type", rewardedType),
       Support::AnalyticsParametersGameSpecific::Parse("Has_Finished_Watching", hasFinishedWatching)});
}

bool IsRewardedVideoAvailable() {
  return GameSystems::AdsControllerSystem && GameSystems::AdsControllerSystem->IsRewardedVideoAvailable();
}

void ShowRewardedVideo(std::function<void(bool)> onComplete, const std::string& rewardedType) {
  // Without an ads system onComplete is dropped uncalled, so a caller must not count on it to
  // continue; IsRewardedVideoAvailable is false in that case.
  if (GameSystems::AdsControllerSystem) GameSystems::AdsControllerSystem->ShowRewardedVideo(std::move(onComplete), rewardedType);
}

int CoinsCollectedInLevelWithMultipliers() {
  return GameSystems::CurrencyTrackerSystem ? GameSystems::CurrencyTrackerSystem->CoinsCollectedInLevelWithMultipliers() : 0;
}

int AbInt(const char* name, int fallback) {
  const ABTest::ABTestConfig* config = GameSystems::ABTestSystem ? GameSystems::ABTestSystem->GetABTestConfig() : nullptr;
  // The fallback covers only a missing or uninitialised configuration. After that GetParameter
  // alone decides the result, and the fallback is not consulted for a particular name.
  if (config == nullptr || !ABTest::ABTestConfig::IsInitialized()) return fallback;
  return config->GetParameter<int>(name);
}

void Trace(std::string_view text) { engine::Trace::Line("reward", text); }

}  // namespace vantry::Game::UI::Rewards
