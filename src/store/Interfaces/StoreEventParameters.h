// The parameters the store hands with an analytics event or a rewarded-video report, in order.
#pragma once
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vantry::Commons::Store::Interfaces {

using StoreEventValue = std::variant<std::string, int, bool>;
using StoreEventParameters = std::vector<std::pair<std::string, StoreEventValue>>;

}  // namespace vantry::Commons::Store::Interfaces
