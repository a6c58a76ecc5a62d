// A text of the save file: strings there can be null, which is not the same as empty.
#pragma once
#include <optional>
#include <string>

namespace vantry::Commons::Data {

using Text = std::optional<std::string>;

}  // namespace vantry::Commons::Data
