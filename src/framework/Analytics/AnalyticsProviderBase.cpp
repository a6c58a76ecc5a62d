/*
 * Connects a provider to the distributor on its own object and filters the events that come in. An
 * event of the provider's own class goes to LogEventInternal, one of the special class goes to
 * LogSpecialEvent, and others are dropped.
 */
#include "framework/Analytics/AnalyticsProviderBase.h"

#include <stdexcept>

#include "engine/core/GameObject.h"

namespace vantry::Commons::Analytics {

void AnalyticsProviderBase::OnCreated() {
  if (isTrackingCustomAnalyticsEvents && isActive) {
    auto* distributor = GetGameObject().GetComponent<IAnalyticsDistributor>();
    if (distributor == nullptr) {
      throw std::runtime_error("[AnalyticsProviderBase] an analytics distributor must sit on the same object");
    }
    // Registration comes before InitializeOnCreation, and a missing distributor throws before
    // either happens.
    distributor->Register(this);
  }
  if (isActive) InitializeOnCreation();
}

void AnalyticsProviderBase::LogEvent(const std::string& eventID, uint16_t cls) {
  if (cls == eventClass) {
    if (isTrackingCustomAnalyticsEvents && isActive) LogEventInternal(eventID);
  } else if (cls == kSpecialEventClass && isActive) {
    LogSpecialEvent(eventID);
  }
}

void AnalyticsProviderBase::LogEvent(const std::string& eventID, uint16_t cls, const AnalyticsParameters& parameters) {
  if (cls == eventClass) {
    if (isTrackingCustomAnalyticsEvents && isActive) LogEventInternal(eventID, parameters);
  } else if (cls == kSpecialEventClass && isActive) {
    LogSpecialEvent(eventID, parameters);
  }
}

Game::Support::StringDictionary AnalyticsProviderBase::ToStringDict(const AnalyticsParameters& parameters) {
  return Game::Support::AnalyticsTools::ToStringDict(parameters);
}

// Uses ConvertParameters, so parameters without a value stay in the result and a flag arrives as
// the integer 0.
Game::Support::ObjectDictionary AnalyticsProviderBase::ToObjectDict(const AnalyticsParameters& parameters) {
  return Game::Support::AnalyticsTools::ConvertParameters(parameters);
}

}  // namespace vantry::Commons::Analytics
