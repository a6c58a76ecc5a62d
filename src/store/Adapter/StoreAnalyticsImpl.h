// The store's analytics events, forwarded to the game's analytics fan-out as event class 0.
#pragma once
#include "framework/Analytics/AnalyticsParameter.h"
#include "store/Interfaces/IStoreAnalytics.h"

namespace vantry::Game::Gameplay::Systems {

// The store's parameters as the game's analytics parameters (AnalyticsTools::ConvertToParamArray),
// so a bool becomes the game-specific parameter its name asks for.
Commons::Analytics::AnalyticsParameters StoreParametersToAnalytics(
    const Commons::Store::Interfaces::StoreEventParameters& parameters);

class StoreAnalyticsImpl : public Commons::Store::Interfaces::IStoreAnalytics {
 public:
  void LogEvent(const std::string& id) override;
  // x is dropped.
  void LogEvent(const std::string& id, std::optional<float> x,
                const Commons::Store::Interfaces::StoreEventParameters& products) override;
};

}  // namespace vantry::Game::Gameplay::Systems
