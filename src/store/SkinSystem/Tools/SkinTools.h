// Path conversions between a part's authored path ("Assets/Skins/Resources/Wings/Wing01.json")
// and its resource path ("Wings/Wing01"), which the engine's resource loader reads.
#pragma once
#include <stdexcept>
#include <string>

namespace vantry::Commons::Skins::Tools {

// An empty or null path (parameter "elementStringValue", message "Skin path value is empty.").
class SkinPathNullError : public std::invalid_argument {
 public:
  SkinPathNullError() : std::invalid_argument("Skin path value is empty.\nParameter name: elementStringValue") {}
  static constexpr const char* kParameter = "elementStringValue";
  static constexpr const char* kMessage = "Skin path value is empty.";
};

class SkinTools {
 public:
  // The part after the last "Resources" and the separator that follows it. Throws
  // SkinPathNullError for an empty path and std::invalid_argument for a path without a
  // "Resources" folder.
  static std::string ConvertToDisplayablePath(const std::string& elementStringValue);
  // The displayable path without its extension (cut before its last "."). Throws as above, and
  // std::invalid_argument when that part has no ".".
  static std::string ConvertToResourcePathFormat(const std::string& elementStringValue);
};

}  // namespace vantry::Commons::Skins::Tools
