// An analytics parameter that can also carry a flag, and the conversions the game's trackers use.
#pragma once
#include <any>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/Analytics/AnalyticsParameter.h"

namespace vantry::Game::Support {

using Commons::Analytics::AnalyticsParameter;
using Commons::Analytics::AnalyticsParameters;
using Commons::Analytics::AnalyticsValue;

class AnalyticsParametersGameSpecific : public AnalyticsParameter {
 public:
  using AnalyticsParameter::AnalyticsParameter;
  // A flag parameter: iValue is 0 and bValue the flag.
  AnalyticsParametersGameSpecific(std::string id, bool value);

  // The flag when there is one, else Get().
  AnalyticsValue GetExtended() const;
  std::string ToString() const override;

  // A text, float, int or bool value gives a parameter; any other type (double included) gives none.
  static std::shared_ptr<const AnalyticsParameter> Parse(const std::string& id, const std::any& value);

 private:
  std::optional<bool> bValue;
};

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
