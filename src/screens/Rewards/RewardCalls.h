// Calls the level-end reward widgets share: the rewarded-video analytics line, the video service,
// the coin tracker's payout, the A/B numbers they read and their "reward" trace lines.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace vantry::Game::UI::Rewards {

// "REWARDED_VIDEO_FINISHED" (event class 0) with "Rewarded_Type" and "Has_Finished_Watching".
void LogRewardedVideoFinished(const std::string& rewardedType, bool hasFinishedWatching);
bool IsRewardedVideoAvailable();
// Plays a rewarded video; onComplete gets whether it was watched to the end. Nothing without ads.
void ShowRewardedVideo(std::function<void(bool)> onComplete, const std::string& rewardedType);
// The level's coins with the zone and power-up multipliers (0 without a coin tracker).
int CoinsCollectedInLevelWithMultipliers();
// An A/B integer; fallback while there is no configuration yet.
int AbInt(const char* name, int fallback);
// A "reward" trace line.
void Trace(std::string_view text);

}  // namespace vantry::Game::UI::Rewards
