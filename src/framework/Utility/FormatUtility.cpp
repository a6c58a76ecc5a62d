/*
 * Measures and checks UTF-8 text by walking it one code point at a time. A single decoder moves a
 * byte position forward and serves both the blank test, which stops at the first character that is
 * not white space, and the UTF-16 length, on which the limit checks rest. Nothing is stored
 * between calls.
 */
#include "framework/Utility/FormatUtility.h"

#include <cstdint>

namespace vantry::Commons::Utility {
namespace {

// Decodes the code point at `pos` (a malformed byte counts as one code point of its own).
char32_t DecodeAt(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  // The lead byte tells how many continuation bytes may follow. The bytes E2 82 AC give extra 2,
  // and code grows from 0x2 to 0x82 to 0x20AC.
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  char32_t code = extra == 3 ? lead & 0x07u : extra == 2 ? lead & 0x0Fu : extra == 1 ? lead & 0x1Fu : lead;
  ++pos;
  // A byte that is not a continuation is left for the next call. Since pos has already moved past
  // the lead byte, the callers' loops end even on malformed text.
  while (extra-- > 0 && pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0u) == 0x80u) {
    code = (code << 6) | (static_cast<unsigned char>(text[pos]) & 0x3Fu);
    ++pos;
  }
  return code;
}

// The white space that text trimming removes: ASCII controls 9-13, the Unicode space separators,
// and the line and paragraph separators.
bool IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

bool FormatUtility::IsNullOrEmptyString(const char* value) {
  return value == nullptr || IsNullOrEmptyString(std::string_view(value));
}

bool FormatUtility::IsNullOrEmptyString(std::string_view value) {
  std::size_t pos = 0;
  while (pos < value.size()) {
    if (!IsWhiteSpace(DecodeAt(value, pos))) {
      return false;
    }
  }
  return true;
}

std::string FormatUtility::ReturnEmptyStringIfNull(const char* value) { return value == nullptr ? "" : value; }

bool FormatUtility::IsUsernameValid(std::string_view username, int minLength, int maxLength) {
  return IsLengthBetweenLimits(username, minLength, maxLength);
}

bool FormatUtility::IsLengthBetweenLimits(std::string_view s, int minLength, int maxLength) {
  const int length = Utf16Length(s);
  return minLength <= length && length <= maxLength;
}

bool FormatUtility::IsPasswordValid(std::string_view password, int minLength) {
  // Just the character U+0020 is refused; a tab passes and counts towards the length.
  return password.find(' ') == std::string_view::npos && IsLengthEqualOrLongerThan(password, minLength);
}

bool FormatUtility::IsLengthEqualOrLongerThan(std::string_view s, int minLength) {
  return Utf16Length(s) >= minLength;
}

bool FormatUtility::IsLengthEqualOrShorterThan(std::string_view s, int maxLength) {
  return Utf16Length(s) <= maxLength;
}

int FormatUtility::Utf16Length(std::string_view utf8) {
  int units = 0;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    // Code points from 0x10000 up need a surrogate pair, so a four-byte emoji counts as 2.
    units += DecodeAt(utf8, pos) >= 0x10000 ? 2 : 1;
  }
  return units;
}

}  // namespace vantry::Commons::Utility
