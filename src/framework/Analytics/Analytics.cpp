/*
 * Resolves tracker names to services once, at construction, and then passes each event to the
 * resolved trackers in the order of the names. Both LogEvent overloads write a trace line first
 * when tracing is on, so events can be followed even with no tracker connected.
 */
#include "framework/Analytics/Analytics.h"

#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"
#include "framework/Support/SupportSystem.h"

namespace vantry::Game::Support {

Analytics::Analytics(const std::vector<std::string>& analyticsSystems, const Commons::Support::SupportSystem* support) {
  for (const std::string& name : analyticsSystems) {
    Commons::Support::SupportSystem::ISystem* service = nullptr;
    if (support != nullptr) {
      try {
        service = support->GetSystem(name);
      } catch (const std::exception&) {
        // A failed lookup costs only this one name; the loop goes on with the rest.
        service = nullptr;
      }
    }
    // A dynamic_cast of null gives null, so missing support, a failed lookup and a service that is
    // no tracker all end in the warning.
    if (auto* tracker = dynamic_cast<Commons::Analytics::IAnalyticsTracker*>(service)) {
      trackers.push_back(tracker);
    } else {
      engine::Log::Warning("[Analytics] Unable to connect to system: " + name);
    }
  }
}

void Analytics::LogEvent(const std::string& eventID, uint16_t eventClass) {
  if (engine::Trace::Enabled()) engine::Trace::Line("analytics", eventID + " class " + std::to_string(eventClass));
  for (auto* tracker : trackers) tracker->LogEvent(eventID, eventClass);
}

void Analytics::LogEvent(const std::string& eventID, uint16_t eventClass,
                         const Commons::Analytics::AnalyticsParameters& parameters) {
  if (engine::Trace::Enabled()) {
    std::string line = eventID + " class " + std::to_string(eventClass);
    // An empty slot prints as " [-]", which keeps the positions readable.
    for (const auto& p : parameters) line += p ? " [" + p->ToString() + "]" : " [-]";
    engine::Trace::Line("analytics", line);
  }
  for (auto* tracker : trackers) tracker->LogEvent(eventID, eventClass, parameters);
}

}  // namespace vantry::Game::Support
