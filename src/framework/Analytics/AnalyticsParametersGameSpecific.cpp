/*
 * Adds a flag to the base parameter and converts between parameter lists and ordered dictionaries.
 * Parse turns loosely typed values into parameters, and the dictionary builders read them back
 * through Get or GetExtended. An empty slot left by Parse is skipped by each builder.
 */
#include "framework/Analytics/AnalyticsParametersGameSpecific.h"

#include <cstdint>

namespace vantry::Game::Support {

// The int32_t selects the base's integer constructor. Code that reads only Get or ValueToString
// therefore sees 0, whether the flag is true or false.
AnalyticsParametersGameSpecific::AnalyticsParametersGameSpecific(std::string id_, bool value)
    : AnalyticsParameter(std::move(id_), int32_t{0}), bValue(value) {}

AnalyticsValue AnalyticsParametersGameSpecific::GetExtended() const {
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
  // The pointer form of any_cast needs the exact type and gives null otherwise, with no
  // conversion: 2.5f is accepted here, while 2.5 is a double and falls through to nullptr.
  if (const auto* s = std::any_cast<std::string>(&value)) return std::make_shared<AnalyticsParameter>(id, *s);
  // A string literal put into std::any is held as const char*, not std::string, so it needs a case
  // of its own.
  if (const auto* c = std::any_cast<const char*>(&value)) return std::make_shared<AnalyticsParameter>(id, std::string(*c));
  if (const auto* f = std::any_cast<float>(&value)) return std::make_shared<AnalyticsParameter>(id, *f);
  if (const auto* i = std::any_cast<int32_t>(&value)) return std::make_shared<AnalyticsParameter>(id, *i);
  if (const auto* b = std::any_cast<bool>(&value)) return std::make_shared<AnalyticsParametersGameSpecific>(id, *b);
  return nullptr;
}

namespace {
template <class V>
void Put(std::vector<std::pair<std::string, V>>& dict, const std::string& key, V value) {
  // With a and b stored, putting a again changes its value but leaves it ahead of b. The search is
  // linear.
  for (auto& entry : dict) {
    if (entry.first == key) {
      entry.second = std::move(value);
      return;
    }
  }
  dict.emplace_back(key, std::move(value));
}
}  // namespace

StringDictionary AnalyticsTools::ToStringDict(const AnalyticsParameters& parameters) {
  StringDictionary out;
  for (const auto& p : parameters) {
    if (!p) continue;
    if (p->Get().type == AnalyticsValue::Type::Object) continue;
    Put(out, p->Id(), p->ValueToString());
  }
  return out;
}

ObjectDictionary AnalyticsTools::ToObjectDict(const AnalyticsParameters& parameters) {
  ObjectDictionary out;
  for (const auto& p : parameters) {
    if (!p) continue;
    // GetExtended is not virtual, so the flag can only be reached through the derived type.
    const auto* game = dynamic_cast<const AnalyticsParametersGameSpecific*>(p.get());
    AnalyticsValue v = game != nullptr ? game->GetExtended() : p->Get();
    if (v.type == AnalyticsValue::Type::Object) continue;
    Put(out, p->Id(), std::move(v));
  }
  return out;
}

AnalyticsParameters AnalyticsTools::ConvertToParamArray(const AnyDictionary* dictionary) {
  AnalyticsParameters out;
  if (dictionary == nullptr) return out;
  // Empty results are pushed too, so the output has one slot per dictionary entry, in the same
  // order.
  for (const auto& [key, value] : *dictionary) out.push_back(AnalyticsParametersGameSpecific::Parse(key, value));
  return out;
}

// Unlike ToObjectDict, this keeps parameters without a value, as entries of type Object.
ObjectDictionary AnalyticsTools::ConvertParameters(const AnalyticsParameters& parameters) {
  ObjectDictionary out;
  for (const auto& p : parameters) {
    if (!p) continue;
    AnalyticsValue v = p->Get();
    Put(out, p->Id(), std::move(v));
  }
  return out;
}

}  // namespace vantry::Game::Support
