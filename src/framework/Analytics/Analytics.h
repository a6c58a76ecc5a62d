// The game's analytics fan-out: forwards each event to the trackers it was connected to. The game
// connects none, so with --trace the trace is where a person sees the events.
#pragma once
#include <string>
#include <vector>

#include "framework/Analytics/IAnalyticsTracker.h"

namespace vantry::Commons::Support {
class SupportSystem;
}

namespace vantry::Game::Support {

class Analytics : public Commons::Analytics::IAnalyticsTracker {
 public:
  // For each name, the support service of that name when it is a tracker; otherwise the warning
  // "[Analytics] Unable to connect to system: <name>".
  Analytics(const std::vector<std::string>& analyticsSystems, const Commons::Support::SupportSystem* support);

  void LogEvent(const std::string& eventID, uint16_t eventClass) override;
  void LogEvent(const std::string& eventID, uint16_t eventClass,
                const Commons::Analytics::AnalyticsParameters& parameters) override;

 private:
  std::vector<Commons::Analytics::IAnalyticsTracker*> trackers;
};

}  // namespace vantry::Game::Support
