// One day row of the daily login pop-up: the day's number, its free and premium cells, and the
// frame and premium effects of the current day.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/scene/AnimatorComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Gameplay/Systems/DailyLoginReward/DailyLoginReward.h"
#include "screens/DailyLogin/DailyLoginRewardContainerUI.h"

namespace vantry::Game::Gameplay::Systems::DailyLoginReward {
class DailyLoginRewardSystem;
}

namespace vantry::Game::UI {

class DailyLoginRewardElementUI : public engine::Component {
 public:
  using DailyLoginRewardData = Gameplay::Systems::DailyLoginReward::DailyLoginRewardData;
  using DailyLoginRewardSystem = Gameplay::Systems::DailyLoginReward::DailyLoginRewardSystem;

  template <class F>
  static void Describe(F& f) {
    f.Field("freeRewardContainer", &DailyLoginRewardElementUI::freeRewardContainer);
    f.Field("premiumRewardContainer", &DailyLoginRewardElementUI::premiumRewardContainer);
    f.Field("dayNumberText", &DailyLoginRewardElementUI::dayNumberText);
    f.Field("currentDayFrameImg", &DailyLoginRewardElementUI::currentDayFrameImg);
    f.Field("premiumPrizeEffectsAnimator", &DailyLoginRewardElementUI::premiumPrizeEffectsAnimator);
  }

  // The day's number, the current-day frame and effects, and each cell with the first claimable
  // reward of its chain (an empty cell when none is).
  void Prepare(const DailyLoginRewardData& data, int day, const DailyLoginRewardSystem& system,
               engine::RectTransform* coinAnimDestination, engine::RectTransform* coinAnimParent);
  DailyLoginRewardContainerUI* Cell(bool isPremium) const {
    return isPremium ? premiumRewardContainer.Get() : freeRewardContainer.Get();
  }

  engine::Ref<DailyLoginRewardContainerUI> freeRewardContainer;
  engine::Ref<DailyLoginRewardContainerUI> premiumRewardContainer;
  engine::Ref<engine::Text> dayNumberText;
  engine::Ref<engine::Image> currentDayFrameImg;
  engine::Ref<engine::AnimatorComponent> premiumPrizeEffectsAnimator;
  DailyLoginRewardData dailyLoginRewardData;
};

}  // namespace vantry::Game::UI
