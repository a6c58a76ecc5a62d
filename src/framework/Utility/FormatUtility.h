// Text checks of the framework (blank texts, length limits for names and passwords). Lengths
// count UTF-16 code units of the UTF-8 text, as the texts' original platform measured them.
#pragma once
#include <string>
#include <string_view>

namespace vantry::Commons::Utility {

class FormatUtility {
 public:
  FormatUtility() = default;

  // True for a null or empty text, or one made only of white space.
  static bool IsNullOrEmptyString(const char* value);
  static bool IsNullOrEmptyString(std::string_view value);
  static std::string ReturnEmptyStringIfNull(const char* value);

  static bool IsUsernameValid(std::string_view username, int minLength, int maxLength);
  static bool IsLengthBetweenLimits(std::string_view s, int minLength, int maxLength);
  // No space character and at least minLength long.
  static bool IsPasswordValid(std::string_view password, int minLength);
  static bool IsLengthEqualOrLongerThan(std::string_view s, int minLength);
  static bool IsLengthEqualOrShorterThan(std::string_view s, int maxLength);

  // The text's length in UTF-16 code units.
  static int Utf16Length(std::string_view utf8);
};

}  // namespace vantry::Commons::Utility
