/*
 * Holds a named value in one of three typed fields and turns it into text. Get picks the field
 * that counts, and ValueToString and ToString build on that choice, so the order of precedence
 * lives in one place.
 */
#include "framework/Analytics/AnalyticsParameter.h"

#include <cmath>
#include <cstdio>

namespace vantry::Commons::Analytics {

AnalyticsParameter::AnalyticsParameter(std::string id_, std::string value) : id(std::move(id_)), sValue(std::move(value)) {}
AnalyticsParameter::AnalyticsParameter(std::string id_, int32_t value) : id(std::move(id_)), iValue(value) {}
AnalyticsParameter::AnalyticsParameter(std::string id_, float value) : id(std::move(id_)), fValue(value) {}

AnalyticsValue AnalyticsParameter::Get() const {
  AnalyticsValue v;
  // An empty text counts as no text: a parameter built from "" keeps the type Object and prints as
  // "Null".
  if (!sValue.empty()) {
    v.type = AnalyticsValue::Type::Text;
    v.text = sValue;
  } else if (iValue) {
    v.type = AnalyticsValue::Type::Int;
    v.intValue = *iValue;
  } else if (fValue) {
    v.type = AnalyticsValue::Type::Float;
    v.floatValue = *fValue;
  }
  return v;
}

std::string FormatN2(double value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  const bool negative = value < 0;
  // Works in whole hundredths: 1234.5 becomes 123450, which splits into 1234 and 50.
  const double rounded = std::round(std::fabs(value) * 100.0);
  const auto cents = static_cast<unsigned long long>(rounded);
  std::string whole = std::to_string(cents / 100);
  std::string grouped;
  for (size_t i = 0; i < whole.size(); ++i) {
    // A comma goes in wherever the digits left are a multiple of three: in "1234" that is before
    // the 2, giving "1,234".
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
    grouped += whole[i];
  }
  char frac[4];
  std::snprintf(frac, sizeof frac, "%02llu", cents % 100);
  // The sign is dropped when the value rounds to zero, so -0.004 gives "0.00".
  return (negative && cents != 0 ? "-" : "") + grouped + "." + frac;
}

std::string AnalyticsParameter::ValueToString() const {
  const AnalyticsValue v = Get();
  switch (v.type) {
    case AnalyticsValue::Type::Text: return v.text;
    case AnalyticsValue::Type::Int: return std::to_string(v.intValue);
    case AnalyticsValue::Type::Float: return FormatN2(v.floatValue);
    default: return "Null";
  }
}

std::string AnalyticsParameter::ToString() const { return id + " :: " + ValueToString(); }

}  // namespace vantry::Commons::Analytics
