/*
 * Keeps a list of trackers and repeats each logged event to them in registration order. The list
 * is created by the first Register, and events logged before that are dropped.
 */
#include "framework/Analytics/GeneralAnalyticsDistributor.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace vantry::Commons::Analytics {

ENGINE_REGISTER_COMPONENT(GeneralAnalyticsDistributor, "vantry.Commons.Analytics.GeneralAnalyticsDistributor");

GeneralAnalyticsDistributor* GeneralAnalyticsDistributor::Get() {
  return engine::FindFirstObjectOfType<GeneralAnalyticsDistributor>();
}

void GeneralAnalyticsDistributor::Register(IAnalyticsTracker* tracker) {
  if (!analyticsTrackers) analyticsTrackers = std::make_unique<std::vector<IAnalyticsTracker*>>();
  // Registering the same pointer again has no effect, so a tracker gets each event once. The
  // pointers are not owned.
  if (std::find(analyticsTrackers->begin(), analyticsTrackers->end(), tracker) == analyticsTrackers->end()) {
    analyticsTrackers->push_back(tracker);
  }
}

void GeneralAnalyticsDistributor::LogEvent(const std::string& eventID, uint16_t eventClass) {
  if (!analyticsTrackers) return;
  // Iterates over a copy because a tracker may call Register while handling the event, which could
  // reallocate the list. A tracker added that way first sees the next event.
  const auto trackers = *analyticsTrackers;
  for (auto* t : trackers) t->LogEvent(eventID, eventClass);
}

void GeneralAnalyticsDistributor::LogEvent(const std::string& eventID, uint16_t eventClass,
                                           const AnalyticsParameters& parameters) {
  if (parameters.empty()) {
    LogEvent(eventID, eventClass);
    return;
  }
  if (!analyticsTrackers) return;
  const auto trackers = *analyticsTrackers;
  for (auto* t : trackers) t->LogEvent(eventID, eventClass, parameters);
}

}  // namespace vantry::Commons::Analytics
