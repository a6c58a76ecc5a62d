#include "engine/platform/MessageText.h"

#include <cstdio>

namespace engine {
namespace {

// Quoted text escapes its quote and backslashes too; a whole message only what is unprintable
// (it may already hold quoted, escaped values).
void AppendEscaped(std::string& out, std::string_view text, bool quoted) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' && quoted) {
      out += "\\\\";
    } else if (c == '\'' && quoted) {
      out += "\\'";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte >= 0x20 && byte < 0x7f) {
      out += c;
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      out += hex;
    }
  }
}

}  // namespace

std::string Quoted(std::string_view text, size_t maxChars) {
  std::string out = "'";
  const bool cut = text.size() > maxChars;
  AppendEscaped(out, text.substr(0, maxChars), true);
  if (cut) out += "...";
  out += "'";
  if (cut) out += " (" + std::to_string(text.size()) + " bytes)";
  return out;
}

std::string Printable(std::string_view text, size_t maxChars) {
  std::string out;
  AppendEscaped(out, text.substr(0, maxChars), false);
  if (text.size() > maxChars) out += "...";
  return out;
}

}  // namespace engine
