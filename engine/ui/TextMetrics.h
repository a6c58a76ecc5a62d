// Text measuring for layout and link hit-tests: through the font's glyph advances when a font is
// set, else through a fixed estimate (half the size per character, 1.2 sizes per line) so that
// headless runs without font files still lay out deterministically.
#pragma once
#include <string_view>

namespace engine {

class Font;

class TextMetrics {
 public:
  // Width in pixels of one line at a pixel size.
  static float LineWidth(const Font* font, std::string_view utf8, float size);
  static float LineHeight(const Font* font, float size);
  static float Ascent(const Font* font, float size);
  static float Descent(const Font* font, float size);  // negative
};

}  // namespace engine
