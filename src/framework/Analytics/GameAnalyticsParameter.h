// The game's analytics parameter (AnalyticsParametersGameSpecific): a parameter that can also carry a
// flag.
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

}  // namespace vantry::Game::Support
