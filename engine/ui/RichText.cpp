/*
 * Splits tagged text into plain text and byte ranges over it, in one pass from left to right. An
 * opening tag adds a span with its end unset and pushes the span's index on a stack; a closing tag
 * pops the latest index and sets the end to the plain length so far. Tags that are not recognised
 * are copied as text.
 */
#include "engine/ui/RichText.h"

#include <cctype>

namespace engine {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view Unquote(std::string_view v) {
  // The size check keeps a lone quote mark from counting as both ends of a pair.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

bool IEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // std::tolower is undefined for negative values, which bytes of UTF-8 text become where char
    // is signed.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

// Leaves out untouched when it returns false.
bool RichText::ParseColor(std::string_view value, glm::vec4& out) {
  value = Unquote(value);
  if (!value.empty() && value.front() == '#') {
    const std::string_view hex = value.substr(1);
    // Checked up front so that HexDigit's -1 never reaches the arithmetic below.
    for (char c : hex) {
      if (HexDigit(c) < 0) return false;
    }
    if (hex.size() == 3) {
      // Dividing by 15 equals doubling the digit: 8 / 15 is 136 / 255, the same as "88".
      out = glm::vec4(HexDigit(hex[0]) / 15.0f, HexDigit(hex[1]) / 15.0f, HexDigit(hex[2]) / 15.0f, 1.0f);
      return true;
    }
    if (hex.size() == 6 || hex.size() == 8) {
      // Alpha starts at 1, so six digits give an opaque colour and eight replace it.
      float c[4] = {0, 0, 0, 1};
      for (size_t i = 0; i < hex.size() / 2; ++i) c[i] = (HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1])) / 255.0f;
      out = glm::vec4(c[0], c[1], c[2], c[3]);
      return true;
    }
    return false;
  }
  static const struct {
    const char* name;
    glm::vec4 color;
  } kNames[] = {{"red", {1, 0, 0, 1}},       {"green", {0, 1, 0, 1}},   {"blue", {0, 0, 1, 1}},
                {"white", {1, 1, 1, 1}},     {"black", {0, 0, 0, 1}},   {"yellow", {1, 0.92f, 0.016f, 1}},
                {"orange", {1, 0.5f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}};
  for (const auto& n : kNames) {
    if (IEquals(value, n.name)) {
      out = n.color;
      return true;
    }
  }
  return false;
}

void RichText::Parse(std::string_view source, Parsed& out) {
  out.plain.clear();
  out.colors.clear();
  out.links.clear();
  // Indices stay valid when push_back moves the spans in memory; pointers would not.
  std::vector<size_t> colorStack;  // indices into out.colors of the open colour tags
  std::vector<size_t> linkStack;
  for (size_t i = 0; i < source.size();) {
    if (source[i] == '<') {
      const size_t close = source.find('>', i + 1);
      if (close != std::string_view::npos) {
        const std::string_view tag = source.substr(i + 1, close - i - 1);
        const size_t eq = tag.find('=');
        // Without an equals sign eq is npos, and the name is then the whole tag.
        const std::string_view name = tag.substr(0, eq);
        const std::string_view value = eq == std::string_view::npos ? std::string_view() : tag.substr(eq + 1);
        bool known = true;
        glm::vec4 color;
        if (IEquals(name, "color") && eq != std::string_view::npos && ParseColor(value, color)) {
          colorStack.push_back(out.colors.size());
          // Spans are added in the order they open, so an inner colour comes after the one around
          // it. For "a<color=red>b</color>c" the plain text is "abc" and the span is [1, 2).
          out.colors.push_back({out.plain.size(), std::string::npos, color});
        } else if (IEquals(name, "/color") && !colorStack.empty()) {
          out.colors[colorStack.back()].end = out.plain.size();
          colorStack.pop_back();
        } else if (IEquals(name, "link") && eq != std::string_view::npos) {
          linkStack.push_back(out.links.size());
          out.links.push_back({out.plain.size(), std::string::npos, std::string(Unquote(value))});
        } else if (IEquals(name, "/link") && !linkStack.empty()) {
          out.links[linkStack.back()].end = out.plain.size();
          linkStack.pop_back();
        } else if (IEquals(tag, "b") || IEquals(tag, "/b") || IEquals(tag, "i") || IEquals(tag, "/i") ||
                   IEquals(tag, "u") || IEquals(tag, "/u")) {
        } else {
          // A colour that does not parse and a closing tag with nothing open also end up here and
          // show as typed.
          known = false;
        }
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    // For an unknown tag only the '<' is copied and scanning goes on right behind it, so a real
    // tag further in is still found: "x<y<b>z" becomes "x<yz".
    out.plain.push_back(source[i]);
    ++i;
  }
  // Tags left open run to the end of the text.
  for (auto& span : out.colors) {
    if (span.end == std::string::npos) span.end = out.plain.size();
  }
  for (auto& link : out.links) {
    if (link.end == std::string::npos) link.end = out.plain.size();
  }
}

}  // namespace engine
