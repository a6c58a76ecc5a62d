// Lays a run of text out into glyph quads inside a screen rectangle: line breaks, optional word
// wrap, alignment, colour or a four-corner gradient per glyph, and a drop shadow. Shared by the
// back ends, so text lands on the same pixels whichever draws it.
#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/ScreenRect.h"

namespace engine {

class Font;

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextStyle {
  const Font* font = nullptr;  // not owned; nothing is drawn without one
  float size = 32.0f;          // pixels
  glm::vec4 color{1.0f};
  // Four-corner gradient applied to every glyph's quad, multiplied by color.
  bool useGradient = false;
  glm::vec4 topLeft{1.0f}, topRight{1.0f}, bottomLeft{1.0f}, bottomRight{1.0f};
  TextAlign align = TextAlign::Left;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
  bool wrap = false;  // break lines at spaces to fit the rectangle's width
  bool shadow = false;
  glm::vec2 shadowOffset{2.0f, -2.0f};  // pixels
  glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
};

struct GlyphQuad {
  glm::vec2 min, max;      // screen pixels
  glm::vec2 uvMin, uvMax;  // in the font atlas, v from the bottom
  glm::vec4 bottomLeft, bottomRight, topRight, topLeft;
};

class TextLayout {
 public:
  // Appends the quads (shadows first) to out and returns how many were added. Allocates only
  // when out or the internal line list must grow.
  static size_t Layout(std::string_view text, const ScreenRect& rect, const TextStyle& style,
                       std::vector<GlyphQuad>& out);
};

}  // namespace engine
