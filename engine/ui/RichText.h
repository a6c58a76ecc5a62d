// Rich-text tags of UI text: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=#RGB> or a colour name
// (red, green, blue, white, black, yellow, orange, grey) closed by </color>, nestable; and
// <link="id"> (or <link=id>) ... </link> marking a range that a pointer can hit. <b>, <i> and
// <u> are accepted and ignored (one font face). Anything else between < and > stays as text.
#pragma once
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RichText {
 public:
  // Byte ranges [begin, end) of the plain text.
  struct ColorSpan {
    size_t begin, end;
    glm::vec4 color;
  };
  struct Link {
    size_t begin, end;
    std::string id;
  };
  struct Parsed {
    std::string plain;
    std::vector<ColorSpan> colors;  // innermost colour wins: later spans override earlier ones
    std::vector<Link> links;
  };

  static void Parse(std::string_view source, Parsed& out);
  // A colour tag's value ("#ff8800", "red"); false when it is not one.
  static bool ParseColor(std::string_view value, glm::vec4& out);
};

}  // namespace engine
