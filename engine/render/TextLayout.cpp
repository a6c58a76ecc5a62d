/*
 * Turns a string into positioned glyph quads in two stages. BreakLines cuts the text into byte
 * ranges with their pixel widths, then Layout aligns each range in the rectangle and walks its
 * codepoints again to emit the quads. Screen y grows upwards, so later lines get smaller
 * baselines.
 */
#include "engine/render/TextLayout.h"

#include <cmath>

#include "engine/render/Font.h"

namespace engine {

namespace {

// Byte offsets into the text, end exclusive, and a width in pixels. The newline or space that
// ended the line lies outside the range.
struct Line {
  size_t begin, end;
  float width;
};

// Splits text into lines at '\n' and, when wrapping, at the last space that still fits.
void BreakLines(std::string_view text, const Font& font, float size, float maxWidth, bool wrap, std::vector<Line>& lines) {
  lines.clear();
  size_t begin = 0, lastSpace = std::string_view::npos;
  float width = 0.0f, widthAtSpace = 0.0f;
  const float scale = font.Scale(size);
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '\n') {
      lines.push_back({begin, i, width});
      begin = ++i;
      width = 0.0f;
      lastSpace = std::string_view::npos;
      continue;
    }
    // NextCodepoint moves i past the whole codepoint, so the offset of its first byte is kept for
    // the tests below.
    const size_t at = i;
    const float advance = font.GetGlyph(Font::NextCodepoint(text, i)).advance * scale;
    if (text[at] == ' ') {
      lastSpace = at;
      widthAtSpace = width;
    }
    // A space never causes a break, and a word with no earlier space on its line runs over the
    // edge instead of being split. With maxWidth 100, width 96 and advance 8, the line is cut at
    // its last space.
    if (wrap && width + advance > maxWidth && text[at] != ' ' && lastSpace != std::string_view::npos) {
      lines.push_back({begin, lastSpace, widthAtSpace});
      begin = lastSpace + 1;
      // i is already past the current glyph, so this measures the carried-over text including it;
      // adding advance as well would count it twice.
      width = font.LineWidth(text.substr(begin, i - begin), size);
      lastSpace = std::string_view::npos;
      continue;
    }
    width += advance;
  }
  // Runs for every text, so there is at least one line and lines.size() - 1 in Layout cannot wrap
  // around.
  lines.push_back({begin, text.size(), width});
}

glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b) { return a * b; }

}  // namespace

size_t TextLayout::Layout(std::string_view text, const ScreenRect& rect, const TextStyle& style,
                          std::vector<GlyphQuad>& out) {
  if (!style.font || style.size <= 0.0f || text.empty()) return 0;
  const Font& font = *style.font;
  // Kept per thread so its capacity is reused between calls.
  thread_local std::vector<Line> lines;
  BreakLines(text, font, style.size, rect.width, style.wrap, lines);

  const float lineHeight = font.LineHeight(style.size);
  const float ascent = font.Ascent(style.size), descent = font.Descent(style.size);
  // Only the steps between baselines count as full line heights: three lines of height 40 with
  // ascent 30 and descent -10 give 2 * 40 + 30 + 10 = 120.
  const float blockHeight = (lines.size() - 1) * lineHeight + ascent - descent;
  float top = rect.y + rect.height;
  if (style.verticalAlign == TextVerticalAlign::Middle) top -= (rect.height - blockHeight) * 0.5f;
  if (style.verticalAlign == TextVerticalAlign::Bottom) top -= rect.height - blockHeight;
  const float scale = font.Scale(style.size);

  const size_t first = out.size();
  // Each pass covers all lines, so when quads are drawn in order no shadow lands on top of a
  // glyph.
  for (int pass = style.shadow ? 0 : 1; pass < 2; ++pass) {
    const bool shadow = pass == 0;
    const glm::vec2 offset = shadow ? style.shadowOffset : glm::vec2(0.0f);
    for (size_t l = 0; l < lines.size(); ++l) {
      const Line& line = lines[l];
      float x = rect.x;
      if (style.align == TextAlign::Center) x += (rect.width - line.width) * 0.5f;
      if (style.align == TextAlign::Right) x += rect.width - line.width;
      // Whole pixels keep small text crisp.
      x = std::round(x);
      const float baseline = std::round(top - ascent - l * lineHeight);
      for (size_t i = line.begin; i < line.end;) {
        const Font::Glyph& g = font.GetGlyph(Font::NextCodepoint(text, i));
        // A glyph with an empty box adds no quad but still advances x below.
        if (g.max.x > g.min.x && g.max.y > g.min.y) {
          GlyphQuad q;
          q.min = glm::vec2(x, baseline) + g.min * scale + offset;
          q.max = glm::vec2(x, baseline) + g.max * scale + offset;
          q.uvMin = g.uvMin;
          q.uvMax = g.uvMax;
          if (shadow) {
            // A fading text fades its shadow with it.
            q.bottomLeft = q.bottomRight = q.topRight = q.topLeft = style.shadowColor * glm::vec4(1, 1, 1, style.color.a);
          } else if (style.useGradient) {
            q.bottomLeft = Mix(style.color, style.bottomLeft);
            q.bottomRight = Mix(style.color, style.bottomRight);
            q.topRight = Mix(style.color, style.topRight);
            q.topLeft = Mix(style.color, style.topLeft);
          } else {
            q.bottomLeft = q.bottomRight = q.topRight = q.topLeft = style.color;
          }
          out.push_back(q);
        }
        x += g.advance * scale;
      }
    }
  }
  return out.size() - first;
}

}  // namespace engine
