// One analytics parameter: a name with exactly one of a text, an integer or a decimal value.
#pragma once
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vantry::Commons::Analytics {

// What Get returns: no value, a text, an integer, a decimal, or (game-specific parameters) a flag.
struct AnalyticsValue {
  enum class Type { Object, Text, Int, Float, Bool };
  Type type = Type::Object;
  std::string text;
  int32_t intValue = 0;
  float floatValue = 0;
  bool boolValue = false;
};

class AnalyticsParameter {
 public:
  AnalyticsParameter(std::string id, std::string value);
  AnalyticsParameter(std::string id, int32_t value);
  AnalyticsParameter(std::string id, float value);
  virtual ~AnalyticsParameter() = default;

  const std::string& Id() const { return id; }
  // The text if it is not empty; else the integer if present; else the decimal if present; else none.
  AnalyticsValue Get() const;
  // A decimal in the "n2" format ("1,234.50"), an integer in decimal, a text as it is, "Null" for none.
  std::string ValueToString() const;
  virtual std::string ToString() const;

 protected:
  std::string id;
  std::string sValue;
  std::optional<int32_t> iValue;
  std::optional<float> fValue;
};

// Event parameters; an entry may be empty (a value that could not be converted).
using AnalyticsParameters = std::vector<std::shared_ptr<const AnalyticsParameter>>;

// "n2": two decimals, "," between thousands, locale-independent, rounded half away from zero.
std::string FormatN2(double value);

}  // namespace vantry::Commons::Analytics
