// How the store reports its events; the game's adapter forwards them to its analytics.
#pragma once
#include <optional>
#include <string>

#include "store/Interfaces/StoreEventParameters.h"

namespace vantry::Commons::Store::Interfaces {

class IStoreAnalytics {
 public:
  virtual ~IStoreAnalytics() = default;
  virtual void LogEvent(const std::string& id) = 0;
  // The store always passes x empty.
  virtual void LogEvent(const std::string& id, std::optional<float> x, const StoreEventParameters& products) = 0;
};

}  // namespace vantry::Commons::Store::Interfaces
