// Anything that takes analytics events: an event name, a 16-bit event class and parameters.
#pragma once
#include <cstdint>
#include <string>

#include "framework/Analytics/AnalyticsParameter.h"

namespace vantry::Commons::Analytics {

class IAnalyticsTracker {
 public:
  virtual ~IAnalyticsTracker() = default;
  virtual void LogEvent(const std::string& eventID, uint16_t eventClass) = 0;
  virtual void LogEvent(const std::string& eventID, uint16_t eventClass, const AnalyticsParameters& parameters) = 0;
};

class IAnalyticsDistributor {
 public:
  virtual ~IAnalyticsDistributor() = default;
  virtual void Register(IAnalyticsTracker* tracker) = 0;
};

}  // namespace vantry::Commons::Analytics
