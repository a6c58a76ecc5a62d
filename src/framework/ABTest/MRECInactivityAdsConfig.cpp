/*
 * Formats the record as one line of text; the ShowDelay label carries the value of
 * InactityScreenMrecDuration, not a field named ShowDelay.
 */
#include "framework/ABTest/MRECInactivityAdsConfig.h"

#include "framework/Utility/FieldValue.h"

namespace vantry::Game::ABTest::RemoteConfig {

std::string MRECInactivityAdsConfig::ToString() const {
  using Commons::Utility::FieldValue;
  return "IsEnabled = " + FieldValue::ToText(IsEnabled) + ", ShowDelay = " + FieldValue::ToText(InactityScreenMrecDuration);
}

}  // namespace vantry::Game::ABTest::RemoteConfig
