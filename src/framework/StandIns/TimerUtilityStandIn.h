// Stand-in for the timer utility's scene component until the timers area brings its own: owns the
// process's TimerUtility (placed first in "Init") and ticks it in its frame callback.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "framework/Utility/Timer/TimerUtility.h"

namespace vantry::Game::StandIns {

class TimerUtilityStandIn : public engine::Component {
 public:
  void OnCreated() override;
  void OnFrame() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  Commons::Utility::Timer::TimerUtility* Timers() const { return timers.get(); }

 private:
  std::unique_ptr<Commons::Utility::Timer::TimerUtility> timers;
};

}  // namespace vantry::Game::StandIns
