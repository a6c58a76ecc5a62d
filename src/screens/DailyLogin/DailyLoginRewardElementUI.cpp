/*
 * Fills one day row from the reward system. Prepare sets the row's label and current-day
 * highlights, then asks the system for the claimed state and offered reward of the free and the
 * premium side in turn, and passes both to that side's cell. It can be run again to refresh the
 * row.
 */
#include "screens/DailyLogin/DailyLoginRewardElementUI.h"

#include "engine/core/GameObject.h"
#include "framework/Gameplay/Systems/DailyLoginReward/DailyLoginRewardSystem.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::DailyLoginRewardElementUI, "vantry.Game.UI.DailyLoginRewardElementUI");

namespace vantry::Game::UI {

void DailyLoginRewardElementUI::Prepare(const DailyLoginRewardData& data, int day, const DailyLoginRewardSystem& system,
                                        engine::RectTransform* coinAnimDestination, engine::RectTransform* coinAnimParent) {
  dailyLoginRewardData = data;
  const int current = system.CurrentRewardDay();
  if (engine::Text* text = dayNumberText.Get()) text->SetText("DAY " + std::to_string(day));
  if (engine::Image* frame = currentDayFrameImg.Get()) frame->GetGameObject().SetActive(day == current);
  // The premium effects run only on the current day's row; other rows have the animator disabled.
  if (engine::AnimatorComponent* effects = premiumPrizeEffectsAnimator.Get()) effects->SetEnabled(day == current);
  for (const bool isPremium : {false, true}) {
    DailyLoginRewardContainerUI* cell = Cell(isPremium);
    if (cell == nullptr) continue;
    const bool claimed = system.HasRewardBeenClaimedForDay(day, isPremium);
    const auto offered = system.GetOfferedReward(day, isPremium);
    // None means there is nothing to offer; the empty cell still gets its claimed or missed mark
    // from the day.
    if (offered.RewardType() != Gameplay::Systems::DailyLoginReward::DailyLoginRewardType::None) {
      cell->Setup(offered, day, claimed, current, coinAnimDestination, coinAnimParent);
    } else {
      cell->SetupEmpty(day, claimed, current);
    }
  }
}

}  // namespace vantry::Game::UI
