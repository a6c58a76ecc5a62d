/*
 * Publishes the daily login pop-up to the level HUD through the shared ScreenSeams slots. Creation
 * fills six slots and destruction empties the same six. Three forward to the pop-up through a
 * reference checked on each call, and three ask the global reward system, with a fallback while
 * there is none.
 */
#include "screens/DailyLogin/DailyLoginPopUpSeams.h"

#include "framework/Gameplay/Systems/DailyLoginReward/DailyLoginRewardSystem.h"
#include "framework/Init/GameSystems.h"
#include "screens/UI/ScreenSeams.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::DailyLoginPopUpSeams, "vantry.Game.UI.DailyLoginPopUpSeams");

namespace vantry::Game::UI {

namespace {

using ProjectInitializer::Init::GameSystems;
using ProjectInitializer::UI::ScreenSeams;

}  // namespace

void DailyLoginPopUpSeams::OnCreated() {
  ScreenSeams& seams = ScreenSeams::Get();
  // The closures hold this copy of the reference and not the component, so a popup assigned after
  // creation is not picked up.
  const engine::Ref<PopUpDailyLoginReward> target = popup;
  seams.popUpDailyLoginRewardSetup = [target] {
    if (PopUpDailyLoginReward* p = target.Get()) p->Setup();
  };
  seams.popUpDailyLoginRewardPreparePanel = [target](bool isNoThanksButtonDelayed) {
    if (PopUpDailyLoginReward* p = target.Get()) p->PreparePanel(isNoThanksButtonDelayed);
  };
  seams.popUpDailyLoginRewardOpen = [target](float delay) {
    if (PopUpDailyLoginReward* p = target.Get()) p->Open(delay);
  };
  // Without a reward system the answers are: not the first day, activation level 1, and premium
  // already claimed, so nothing is offered.
  seams.dailyLoginIsFirstDay = [] { return GameSystems::DailyLoginRewardSystem && GameSystems::DailyLoginRewardSystem->IsFirstDay(); };
  seams.dailyLoginFirstDayActivationLevelNumber = [] {
    return GameSystems::DailyLoginRewardSystem ? GameSystems::DailyLoginRewardSystem->FirstDayDailyLoginActivationLevelNumber() : 1;
  };
  seams.dailyLoginHasTodaysPremiumRewardBeenClaimed = [] {
    return !GameSystems::DailyLoginRewardSystem || GameSystems::DailyLoginRewardSystem->HasTodaysPremiumRewardBeenClaimed();
  };
}

void DailyLoginPopUpSeams::OnDestroyed() {
  ScreenSeams& seams = ScreenSeams::Get();
  seams.popUpDailyLoginRewardSetup = {};
  seams.popUpDailyLoginRewardPreparePanel = {};
  seams.popUpDailyLoginRewardOpen = {};
  seams.dailyLoginIsFirstDay = {};
  seams.dailyLoginFirstDayActivationLevelNumber = {};
  seams.dailyLoginHasTodaysPremiumRewardBeenClaimed = {};
}

}  // namespace vantry::Game::UI
