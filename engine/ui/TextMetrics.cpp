/*
 * Forwards each measurement to the font, or without one returns a fixed multiple of the size.
 */
#include "engine/ui/TextMetrics.h"

#include "engine/render/Font.h"

namespace engine {

float TextMetrics::LineWidth(const Font* font, std::string_view utf8, float size) {
  if (font != nullptr) return font->LineWidth(utf8, size);
  // Counts code points, not bytes, so an accented letter encoded in two bytes counts once: three
  // characters at size 20 give 30.
  size_t count = 0;
  for (size_t i = 0; i < utf8.size();) {
    Font::NextCodepoint(utf8, i);
    ++count;
  }
  return static_cast<float>(count) * size * 0.5f;
}

float TextMetrics::LineHeight(const Font* font, float size) {
  return font != nullptr ? font->LineHeight(size) : size * 1.2f;
}

float TextMetrics::Ascent(const Font* font, float size) { return font != nullptr ? font->Ascent(size) : size * 0.8f; }

float TextMetrics::Descent(const Font* font, float size) {
  return font != nullptr ? font->Descent(size) : size * -0.2f;
}

}  // namespace engine
