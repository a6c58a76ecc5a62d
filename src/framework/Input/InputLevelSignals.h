// The level signals pointer inputs follow: live from a level's start until the rider completes
// or fails it. The level system raises these (OnLevelStarted with the level number).
#pragma once
#include "framework/Events/Event.h"

namespace Commons::Input {

class InputLevelSignals {
 public:
  static inline vantry::Commons::Events::Event<int> OnLevelStarted;
  static inline vantry::Commons::Events::Event<> OnPlayerCompletedLevel;
  static inline vantry::Commons::Events::Event<> OnPlayerFailedLevel;
};

}  // namespace Commons::Input
