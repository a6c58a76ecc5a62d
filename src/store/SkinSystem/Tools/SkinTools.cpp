/*
 * Cuts an authored asset path down to the part below its last "Resources" folder, and from there
 * to the form without an extension. The second conversion runs the first, so it rejects whatever
 * the first rejects.
 */
#include "store/SkinSystem/Tools/SkinTools.h"

namespace vantry::Commons::Skins::Tools {

namespace {
constexpr std::string_view kMarker = "Resources";
}

std::string SkinTools::ConvertToDisplayablePath(const std::string& elementStringValue) {
  if (elementStringValue.empty()) throw SkinPathNullError();
  const size_t at = elementStringValue.rfind(kMarker);
  // The marker and one separator after it; anything shorter names no resource.
  const size_t start = at == std::string::npos ? std::string::npos : at + kMarker.size() + 1;
  // "Assets/Resources/" ends right after the separator: the marker is at 7, start is 7 + 9 + 1 =
  // 17, which equals the length, so it throws instead of returning an empty path.
  if (start == std::string::npos || start >= elementStringValue.size()) {
    throw std::invalid_argument("Skin path '" + elementStringValue + "' names nothing inside a \"Resources\" folder.");
  }
  return elementStringValue.substr(start);
}

std::string SkinTools::ConvertToResourcePathFormat(const std::string& elementStringValue) {
  const std::string displayable = ConvertToDisplayablePath(elementStringValue);
  const size_t dot = displayable.rfind('.');
  if (dot == std::string::npos) {
    throw std::invalid_argument("Skin path '" + elementStringValue + "' has no extension to cut.");
  }
  return displayable.substr(0, dot);
}

}  // namespace vantry::Commons::Skins::Tools
