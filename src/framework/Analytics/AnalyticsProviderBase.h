// Base of scene-component analytics trackers: registers with the distributor on its object and
// passes on the events of its own class (and the special class 99).
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "framework/Analytics/AnalyticsTools.h"
#include "framework/Analytics/IAnalyticsTracker.h"

namespace vantry::Commons::Analytics {

class AnalyticsProviderBase : public engine::Component, public IAnalyticsTracker {
 public:
  static constexpr uint16_t kSpecialEventClass = 99;

  bool isActive = true;
  bool isTrackingCustomAnalyticsEvents = true;
  uint16_t eventClass = 0;

  template <class F>
  static void Describe(F& f) {
    f.Field("isActive", &AnalyticsProviderBase::isActive);
    f.Field("isTrackingCustomAnalyticsEvents", &AnalyticsProviderBase::isTrackingCustomAnalyticsEvents);
    f.Field("eventClass", &AnalyticsProviderBase::eventClass);
  }

  // At creation: register with the distributor (when tracking custom events and active), then,
  // when active, InitializeOnCreation.
  void OnCreated() override;

  void LogEvent(const std::string& eventID, uint16_t eventClass) override;
  void LogEvent(const std::string& eventID, uint16_t eventClass, const AnalyticsParameters& parameters) override;

  virtual Game::Support::StringDictionary ToStringDict(const AnalyticsParameters& parameters);
  virtual Game::Support::ObjectDictionary ToObjectDict(const AnalyticsParameters& parameters);
  virtual void LogSpecialEvent(const std::string& /*eventID*/) {}
  virtual void LogSpecialEvent(const std::string& /*eventID*/, const AnalyticsParameters& /*parameters*/) {}

 protected:
  virtual void LogEventInternal(const std::string& eventID) = 0;
  virtual void LogEventInternal(const std::string& eventID, const AnalyticsParameters& parameters) = 0;
  virtual void InitializeOnCreation() = 0;
};

}  // namespace vantry::Commons::Analytics
