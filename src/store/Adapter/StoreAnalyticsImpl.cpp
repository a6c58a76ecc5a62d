/*
 * Forwards store events to the game's analytics system, converting their typed values on the way;
 * without that system an event is dropped silently. The conversion is a free function because
 * RewardedAdProvider uses it as well.
 */
#include "store/Adapter/StoreAnalyticsImpl.h"

#include <any>

#include "framework/Analytics/AnalyticsTools.h"
#include "framework/Init/GameSystems.h"

namespace vantry::Game::Gameplay::Systems {

using ProjectInitializer::Init::GameSystems;

Commons::Analytics::AnalyticsParameters StoreParametersToAnalytics(
    const Commons::Store::Interfaces::StoreEventParameters& parameters) {
  Support::AnyDictionary dictionary;
  dictionary.reserve(parameters.size());
  for (const auto& [id, value] : parameters) {
    // The visit unwraps the variant first, so the any holds the plain value, such as a bool, and
    // not the variant, which a cast to bool would fail to match. Entries keep their order.
    std::visit([&](const auto& v) { dictionary.emplace_back(id, std::any(v)); }, value);
  }
  return Support::AnalyticsTools::ConvertToParamArray(&dictionary);
}

void StoreAnalyticsImpl::LogEvent(const std::string& id) {
  if (GameSystems::AnalyticsSystem) GameSystems::AnalyticsSystem->LogEvent(id, 0);
}

void StoreAnalyticsImpl::LogEvent(const std::string& id, std::optional<float> /*x*/,
                                  const Commons::Store::Interfaces::StoreEventParameters& products) {
  if (GameSystems::AnalyticsSystem) GameSystems::AnalyticsSystem->LogEvent(id, 0, StoreParametersToAnalytics(products));
}

}  // namespace vantry::Game::Gameplay::Systems
