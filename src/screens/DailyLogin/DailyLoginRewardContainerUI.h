// One reward cell of the daily login pop-up (a free or a premium reward of one day): icon, amount
// or kind, an upgrade's level banner, the claimed check mark or the missed cross, and the coin fly
// of a claimed coin reward.
#pragma once
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Curve.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Gameplay/Systems/DailyLoginReward/DailyLoginReward.h"

namespace vantry::Game::UI {

class DailyLoginRewardContainerUI : public engine::Component {
 public:
  using DailyLoginReward = Gameplay::Systems::DailyLoginReward::DailyLoginReward;

  template <class F>
  static void Describe(F& f) {
    f.Field("thumbnail", &DailyLoginRewardContainerUI::thumbnail);
    f.Field("bottomText", &DailyLoginRewardContainerUI::bottomText);
    f.Field("topRightBannerRoot", &DailyLoginRewardContainerUI::topRightBannerRoot);
    f.Field("topRightBannerText", &DailyLoginRewardContainerUI::topRightBannerText);
    f.Field("checkMark", &DailyLoginRewardContainerUI::checkMark);
    f.Field("cross", &DailyLoginRewardContainerUI::cross);
    f.Field("coinAnimOrigin", &DailyLoginRewardContainerUI::coinAnimOrigin);
    f.Field("defaultThumbnailScale", &DailyLoginRewardContainerUI::defaultThumbnailScale);
    f.Field("enlargedThumbnailScale", &DailyLoginRewardContainerUI::enlargedThumbnailScale);
    f.Field("coinImgSize", &DailyLoginRewardContainerUI::coinImgSize);
    f.Field("coinAmountVsCoinUICount", &DailyLoginRewardContainerUI::coinAmountVsCoinUICount);
    f.Field("coinAmountVsCircleSizeUI", &DailyLoginRewardContainerUI::coinAmountVsCircleSizeUI);
    f.Field("defaultRewardColor", &DailyLoginRewardContainerUI::defaultRewardColor);
    f.Field("passedDayRewardColor", &DailyLoginRewardContainerUI::passedDayRewardColor);
    f.Field("currentDayClaimedRewardColor", &DailyLoginRewardContainerUI::currentDayClaimedRewardColor);
    f.Field("legendarySkinBottomText", &DailyLoginRewardContainerUI::legendarySkinBottomText);
    f.Field("powerUpUpgradeBottomText", &DailyLoginRewardContainerUI::powerUpUpgradeBottomText);
  }

  // currentRewardDay: the system's day (c). Sets the icon, colour, marks and texts by the reward's type.
  void Setup(const DailyLoginReward& reward, int day, bool isClaimed, int currentRewardDay,
             engine::RectTransform* coinAnimDestination, engine::RectTransform* coinAnimParent);
  // Nothing claimable on this day: an empty cell (no icon, no text, no banner), marks by the day.
  void SetupEmpty(int day, bool isClaimed, int currentRewardDay);
  // Today's reward was claimed: the check mark, no cross, the dimmed colour; a coin reward's coins fly.
  void MarkClaimed();

  // A coin amount as the cell shows it: in full under 1000, then thousands with "K" and one
  // decimal when not whole (500, 1K, 1.5K, 12K).
  static std::string CoinAmountText(int amount);
  // A magnet's seconds as minutes: "5 MIN(S)", "1.5 MIN(S)".
  static std::string MagnetText(int seconds);

  const DailyLoginReward& Reward() const { return reward; }
  int Day() const { return day; }

  engine::Ref<engine::Image> thumbnail;
  engine::Ref<engine::Text> bottomText;
  engine::Ref<engine::RectTransform> topRightBannerRoot;
  engine::Ref<engine::Text> topRightBannerText;
  engine::Ref<engine::Image> checkMark;
  engine::Ref<engine::Image> cross;
  engine::Ref<engine::RectTransform> coinAnimOrigin;
  glm::vec3 defaultThumbnailScale{1.0f, 1.0f, 1.0f};
  glm::vec3 enlargedThumbnailScale{1.2f, 1.2f, 1.2f};
  glm::vec2 coinImgSize{70.0f, 70.0f};
  engine::Curve coinAmountVsCoinUICount;
  engine::Curve coinAmountVsCircleSizeUI;
  glm::vec4 defaultRewardColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 passedDayRewardColor{1.0f, 1.0f, 1.0f, 0.6f};
  glm::vec4 currentDayClaimedRewardColor{1.0f, 1.0f, 1.0f, 0.6f};
  std::string legendarySkinBottomText = "?????";
  std::string powerUpUpgradeBottomText = "POWER-UPS";

 private:
  void AnimateCoins();

  DailyLoginReward reward;
  engine::Ref<engine::RectTransform> coinAnimDestination;
  engine::Ref<engine::RectTransform> coinAnimParent;
  int day = 0;
};

}  // namespace vantry::Game::UI
