/*
 * Drives a timer utility from the engine's loop: creation builds it with the current real time,
 * enabling hooks a tick into each frame's timers step, and disabling removes that hook. The hook
 * reaches the utility through this component, so it has to be removed before destruction frees the
 * utility.
 */
#include "framework/StandIns/TimerUtilityStandIn.h"

#include "engine/core/Loop.h"
#include "engine/core/Time.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::StandIns::TimerUtilityStandIn, "vantry.Game.StandIns.TimerUtilityStandIn");

namespace vantry::Game::StandIns {

void TimerUtilityStandIn::OnCreated() {
  timers = std::make_unique<Commons::Utility::Timer::TimerUtility>(engine::Time::RealtimeSinceStartup());
}

void TimerUtilityStandIn::OnEnabled() {
  hookToken = engine::Loop::AddFrameHook(
      [this](float scaledDelta, float) {
        timers->Tick(scaledDelta, engine::Time::RealtimeSinceStartup(),
                     static_cast<std::uint64_t>(engine::Time::FrameCount()));
      },
      engine::Loop::kTimersHook);
}

void TimerUtilityStandIn::OnDisabled() {
  engine::Loop::RemoveFrameHook(hookToken);
  hookToken = 0;
  // Called once the hook is gone, so no tick from it follows.
  timers->OnDisable();
}

void TimerUtilityStandIn::OnDestroyed() { timers.reset(); }

}  // namespace vantry::Game::StandIns
