// Fans analytics events out to the trackers registered with it (a scene component).
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "framework/Analytics/IAnalyticsTracker.h"

namespace vantry::Commons::Analytics {

class GeneralAnalyticsDistributor : public engine::Component, public IAnalyticsDistributor, public IAnalyticsTracker {
 public:
  // The distributor in the loaded scenes, or nullptr.
  static GeneralAnalyticsDistributor* Get();

  void Register(IAnalyticsTracker* tracker) override;
  void LogEvent(const std::string& eventID, uint16_t eventClass) override;
  // Without parameters it forwards through the parameterless operation only.
  void LogEvent(const std::string& eventID, uint16_t eventClass, const AnalyticsParameters& parameters) override;

 private:
  std::unique_ptr<std::vector<IAnalyticsTracker*>> analyticsTrackers;
};

}  // namespace vantry::Commons::Analytics
