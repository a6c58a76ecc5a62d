// Stand-in for the timer utility's scene component until the timers area brings its own: owns the
// process's TimerUtility (in "Init") and ticks it in the loop's timers step while enabled.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "framework/Utility/Timer/TimerUtility.h"

namespace vantry::Game::StandIns {

class TimerUtilityStandIn : public engine::Component {
 public:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  Commons::Utility::Timer::TimerUtility* Timers() const { return timers.get(); }

 private:
  std::unique_ptr<Commons::Utility::Timer::TimerUtility> timers;
  int hookToken = 0;
};

}  // namespace vantry::Game::StandIns
