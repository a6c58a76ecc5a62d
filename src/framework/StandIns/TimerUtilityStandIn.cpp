#include "framework/StandIns/TimerUtilityStandIn.h"

#include "engine/core/Time.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::StandIns::TimerUtilityStandIn, "vantry.Game.StandIns.TimerUtilityStandIn");

namespace vantry::Game::StandIns {

void TimerUtilityStandIn::OnCreated() {
  timers = std::make_unique<Commons::Utility::Timer::TimerUtility>(engine::Time::RealtimeSinceStartup());
}

void TimerUtilityStandIn::OnFrame() {
  timers->Tick(engine::Time::DeltaTime(), engine::Time::RealtimeSinceStartup(),
               static_cast<std::uint64_t>(engine::Time::FrameCount()));
}

void TimerUtilityStandIn::OnDisabled() {
  if (timers) timers->OnDisable();
}

void TimerUtilityStandIn::OnDestroyed() { timers.reset(); }

}  // namespace vantry::Game::StandIns
