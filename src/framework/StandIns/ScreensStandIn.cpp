/*
 * Drives the level loop without real screens. It signals that the UI is ready, starts the first
 * level once it is created, and after each result asks for the next level or a restart. Two flags
 * record which level events still hold this object, so that destruction removes just those.
 */
#include "framework/StandIns/ScreensStandIn.h"

#include "engine/platform/Trace.h"
#include "framework/Init/BaseGameSystems.h"
#include "framework/Init/GameInitializer.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/UI/UIEvents/UIEvents.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::StandIns::ScreensStandIn, "vantry.Game.StandIns.ScreensStandIn");

namespace vantry::Game::StandIns {

using Commons::Init::BaseGameSystems;
using Commons::Levels::LevelEvents;

void ScreensStandIn::OnStart() {
  // Subscribed before the ready signal is scheduled, so a level created in response to it is not
  // missed.
  LevelEvents::OnLevelCreated.Subscribe<&ScreensStandIn::FirstLevelCreated>(this);
  waitingForFirstLevel = true;
  LevelEvents::OnLevelResulted.Subscribe<&ScreensStandIn::LevelResulted>(this);
  subscribed = true;
  StartRoutine(SignalScreensReady());
}

void ScreensStandIn::OnDestroyed() {
  if (waitingForFirstLevel) LevelEvents::OnLevelCreated.Unsubscribe<&ScreensStandIn::FirstLevelCreated>(this);
  if (subscribed) LevelEvents::OnLevelResulted.Unsubscribe<&ScreensStandIn::LevelResulted>(this);
  waitingForFirstLevel = subscribed = false;
}

engine::Routine ScreensStandIn::SignalScreensReady() {
  // Lets the rest of the frame run before initialisation is told that the screens are ready.
  co_await engine::EndOfFrame{};
  engine::Trace::Line("ui", "screens ready");
  ProjectInitializer::Init::GameInitializer::OnUIInitializationFinishSignal();
}

void ScreensStandIn::FirstLevelCreated(int /*level*/) {
  // Leaving the event makes this a one-time start; later levels are requested by
  // RequestFollowingLevel.
  LevelEvents::OnLevelCreated.Unsubscribe<&ScreensStandIn::FirstLevelCreated>(this);
  waitingForFirstLevel = false;
  if (BaseGameSystems::LevelSystem) BaseGameSystems::LevelSystem->StartLevel();
}

void ScreensStandIn::LevelResulted(int /*level*/, bool success) { StartRoutine(RequestFollowingLevel(success)); }

engine::Routine ScreensStandIn::RequestFollowingLevel(bool success) {
  // Waiting a frame lets the other handlers of the result event finish before the level is
  // replaced.
  co_await engine::NextFrame{};
  // Checked after the wait, since the system may have gone in the meantime.
  if (!BaseGameSystems::LevelSystem) co_return;
  // Collecting comes before the next level is requested, because a level's start clears the coins
  // collected in CurrencySystem.
  if (success) {
    // The success screen's collect button, pressed at once with no video multiplier.
    UI::UIEvents::TriggerCollectCoinButtonPressed(1);
    BaseGameSystems::LevelSystem->StartNextLevel(true);
  } else {
    BaseGameSystems::LevelSystem->RestartLevel(true);
  }
}

}  // namespace vantry::Game::StandIns
