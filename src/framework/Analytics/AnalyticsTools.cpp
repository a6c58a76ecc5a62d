/*
 * Converts between analytics parameters and insertion-ordered dictionaries. Going to a dictionary,
 * parameters are walked in order, null slots are skipped and Put merges repeated ids; going back,
 * entries are parsed one by one and may leave null slots, which the other conversions tolerate.
 */
#include "framework/Analytics/AnalyticsTools.h"

namespace vantry::Game::Support {

namespace {
template <class V>
void Put(std::vector<std::pair<std::string, V>>& dict, const std::string& key, V value) {
  // Linear search, so a repeated key keeps its first position and takes the last value: a=1, b=2,
  // a=3 gives a=3, b=2.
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
    // GetExtended exists only on the game-specific type, so the cast picks out parameters that may
    // hold a flag.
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
  for (const auto& [key, value] : *dictionary) out.push_back(AnalyticsParametersGameSpecific::Parse(key, value));
  return out;
}

ObjectDictionary AnalyticsTools::ConvertParameters(const AnalyticsParameters& parameters) {
  ObjectDictionary out;
  for (const auto& p : parameters) {
    if (!p) continue;
    // Uses Get even for game-specific parameters and keeps Object values, unlike ToObjectDict.
    AnalyticsValue v = p->Get();
    Put(out, p->Id(), std::move(v));
  }
  return out;
}

}  // namespace vantry::Game::Support
