// The conversions between analytics parameters and dictionaries that the game's trackers use.
#pragma once
#include <any>
#include <string>
#include <utility>
#include <vector>

#include "framework/Analytics/GameAnalyticsParameter.h"

namespace vantry::Game::Support {

// Dictionaries keep insertion order; setting an existing key replaces its value in place.
using StringDictionary = std::vector<std::pair<std::string, std::string>>;
using ObjectDictionary = std::vector<std::pair<std::string, AnalyticsValue>>;
using AnyDictionary = std::vector<std::pair<std::string, std::any>>;

class AnalyticsTools {
 public:
  // id -> text form, for each parameter with a value.
  static StringDictionary ToStringDict(const AnalyticsParameters& parameters);
  // id -> value (GetExtended for game-specific parameters, Get for the others), values only.
  static ObjectDictionary ToObjectDict(const AnalyticsParameters& parameters);
  // One Parse per entry; an entry of another type leaves an empty slot.
  static AnalyticsParameters ConvertToParamArray(const AnyDictionary* dictionary);
  // id -> value by Get.
  static ObjectDictionary ConvertParameters(const AnalyticsParameters& parameters);
};

}  // namespace vantry::Game::Support
