// A TrueType font baked once into a glyph atlas (printable ASCII, Latin-1 and a few symbols) at
// a base pixel size; text of any size scales those glyphs. Measuring needs no back end, so a
// headless run lays text out exactly as a windowed one.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace engine {

class Font {
 public:
  struct Glyph {
    // Quad corners relative to the pen on the baseline, y up, at the base size.
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // v from the bottom of the atlas
    float advance = 0.0f;
    bool present = false;
  };

  // Throws std::runtime_error naming the file when it cannot be read or is not a font.
  static std::shared_ptr<Font> Load(const std::filesystem::path& file, float basePixelSize = 48.0f);

  // Metrics at pixel size `size` (the height from descent to ascent is about `size`).
  float Ascent(float size) const { return ascent_ * size / base_; }
  float Descent(float size) const { return descent_ * size / base_; }  // negative
  float LineHeight(float size) const { return lineHeight_ * size / base_; }
  float Scale(float size) const { return size / base_; }

  // The glyph of a code point; characters outside the atlas give the '?' glyph.
  const Glyph& GetGlyph(uint32_t codepoint) const;
  // Width in pixels of one line (no line breaks expected) at a size.
  float LineWidth(std::string_view utf8, float size) const;
  // Width of the widest line and the height of all lines at a size.
  glm::vec2 Measure(std::string_view utf8, float size) const;

  const std::shared_ptr<const Texture>& Atlas() const { return atlas_; }

  // Decodes one UTF-8 code point at text[i] and advances i; a malformed byte gives U+FFFD.
  static uint32_t NextCodepoint(std::string_view text, size_t& i);

 private:
  float base_ = 48.0f, ascent_ = 0.0f, descent_ = 0.0f, lineHeight_ = 0.0f;
  std::vector<Glyph> latin_;                          // code points below 256
  std::vector<std::pair<uint32_t, Glyph>> extras_;  // sorted by code point
  std::shared_ptr<const Texture> atlas_;
};

}  // namespace engine
