/*
 * Adds an optional flag to the base analytics parameter and builds parameters from loosely typed
 * values. Parse picks the class by the stored type, and only a bool leads to the flag-carrying
 * one, whose readers prefer the flag over the base value.
 */
#include "framework/Analytics/GameAnalyticsParameter.h"

#include <cstdint>

namespace vantry::Game::Support {

AnalyticsParametersGameSpecific::AnalyticsParametersGameSpecific(std::string id_, bool value)
    : AnalyticsParameter(std::move(id_), int32_t{0}), bValue(value) {}

AnalyticsValue AnalyticsParametersGameSpecific::GetExtended() const {
  // Tests whether a flag is present, not its value, so a false flag is still returned as a Bool.
  if (bValue) {
    AnalyticsValue v;
    v.type = AnalyticsValue::Type::Bool;
    v.boolValue = *bValue;
    return v;
  }
  return Get();
}

std::string AnalyticsParametersGameSpecific::ToString() const {
  if (bValue) return id + " :: " + (*bValue ? "True" : "False");
  return AnalyticsParameter::ToString();
}

std::shared_ptr<const AnalyticsParameter> AnalyticsParametersGameSpecific::Parse(const std::string& id,
                                                                                const std::any& value) {
  // The pointer form of any_cast matches the exact stored type and yields null otherwise, without
  // throwing. A string literal put in a std::any is stored as const char*, hence the separate test
  // below.
  if (const auto* s = std::any_cast<std::string>(&value)) return std::make_shared<AnalyticsParameter>(id, *s);
  if (const auto* c = std::any_cast<const char*>(&value)) return std::make_shared<AnalyticsParameter>(id, std::string(*c));
  if (const auto* f = std::any_cast<float>(&value)) return std::make_shared<AnalyticsParameter>(id, *f);
  if (const auto* i = std::any_cast<int32_t>(&value)) return std::make_shared<AnalyticsParameter>(id, *i);
  if (const auto* b = std::any_cast<bool>(&value)) return std::make_shared<AnalyticsParametersGameSpecific>(id, *b);
  return nullptr;
}

}  // namespace vantry::Game::Support
