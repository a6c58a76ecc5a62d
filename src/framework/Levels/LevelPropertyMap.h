// The properties of a loaded level (the non-public fields of its scene's property holder), by name.
#pragma once
#include <map>
#include <string>

#include "framework/Utility/FieldValue.h"

namespace vantry::Commons::Levels {

using LevelPropertyMap = std::map<std::string, Utility::FieldValue::Value, std::less<>>;

}  // namespace vantry::Commons::Levels
