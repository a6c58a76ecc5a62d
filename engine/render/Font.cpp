/*
 * Bakes a TrueType file into a glyph atlas once, then answers glyph and text size queries from the
 * baked data. Load checks the file, packs a fixed set of characters at the base pixel size and
 * fills the glyph tables. LineWidth decodes UTF-8 with NextCodepoint and sums the advances that
 * GetGlyph finds, and Measure applies it line by line. Metrics are kept at the base size and
 * scaled on request.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <stb_truetype.h>

namespace engine {

namespace {
constexpr int kAtlasSize = 1024;

// Reads a big-endian value, as TrueType stores them. The caller must make sure that at + 3 is
// inside the data.
uint32_t Read32(const std::vector<unsigned char>& d, size_t at) {
  return (uint32_t{d[at]} << 24) | (uint32_t{d[at + 1]} << 16) | (uint32_t{d[at + 2]} << 8) | d[at + 3];
}

// stb_truetype trusts its input; check at least that the table directory lies inside the file,
// so a truncated or wrong file is an error rather than a read past the buffer.
bool LooksLikeTrueType(const std::vector<unsigned char>& d) {
  if (d.size() < 12) return false;
  const uint32_t tag = Read32(d, 0);
  if (tag != 0x00010000u && tag != 0x74727565u /* true */) return false;
  const size_t tables = (size_t{d[4]} << 8) | d[5];
  // The header takes 12 bytes and each table record 16, so a font with 10 tables needs at least
  // 172 bytes.
  if (tables == 0 || d.size() < 12 + 16 * tables) return false;
  for (size_t t = 0; t < tables; ++t) {
    // The sum is done in 64 bits, because two large 32-bit values could wrap round and pass the
    // check.
    const uint64_t offset = Read32(d, 12 + 16 * t + 8), length = Read32(d, 12 + 16 * t + 12);
    if (offset + length > d.size()) return false;
  }
  return true;
}
// Symbols outside Latin-1 that the screens show.
constexpr uint32_t kExtras[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2026, 0x20AC, 0x2122, 0x2190, 0x2192, 0x2212, 0x2605};
}  // namespace

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file, float basePixelSize) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read font " + file.string());
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  // info keeps pointing into data, so data must stay alive until the last stb call below.
  if (!LooksLikeTrueType(data) || !stbtt_InitFont(&info, data.data(), 0))
    throw std::runtime_error("not a TrueType font: " + file.string());

  auto font = std::make_shared<Font>();
  font->base_ = basePixelSize;
  const float scale = stbtt_ScaleForPixelHeight(&info, basePixelSize);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  font->ascent_ = ascent * scale;
  font->descent_ = descent * scale;
  // stb reports descent as a negative number below the baseline, so subtracting it adds to the
  // height.
  font->lineHeight_ = (ascent - descent + gap) * scale;

  std::vector<int> codepoints;
  // Printable ASCII, then the upper half of Latin-1; the control codes from 127 to 159 are left
  // out.
  for (int c = 32; c < 127; ++c) codepoints.push_back(c);
  for (int c = 160; c < 256; ++c) codepoints.push_back(c);
  for (uint32_t c : kExtras) codepoints.push_back(static_cast<int>(c));

  std::vector<unsigned char> coverage(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  std::vector<stbtt_packedchar> packed(codepoints.size());
  stbtt_pack_context pack;
  // Stride 0 means tightly packed rows. The 2 pixels of padding keep filtered sampling of one
  // glyph from picking up its neighbours.
  if (!stbtt_PackBegin(&pack, coverage.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr))
    throw std::runtime_error("cannot bake font " + file.string());
  stbtt_pack_range range{};
  range.font_size = basePixelSize;
  range.array_of_unicode_codepoints = codepoints.data();
  range.num_chars = static_cast<int>(codepoints.size());
  range.chardata_for_range = packed.data();
  const int ok = stbtt_PackFontRanges(&pack, data.data(), 0, &range, 1);
  // Called before the result is checked, so the packer's working memory is freed on failure as
  // well.
  stbtt_PackEnd(&pack);
  if (!ok) throw std::runtime_error("font " + file.string() + " does not fit its glyph atlas");

  font->latin_.assign(256, Glyph{});
  for (size_t i = 0; i < codepoints.size(); ++i) {
    const stbtt_packedchar& p = packed[i];
    Glyph g;
    // Glyph index 0 is the font's missing-character glyph. Space counts as present regardless, so
    // that it never turns into a question mark.
    g.present = stbtt_FindGlyphIndex(&info, codepoints[i]) != 0 || codepoints[i] == ' ';
    g.advance = p.xadvance;
    // stb gives y down from the baseline and v from the top; flip both.
    g.min = {p.xoff, -p.yoff2};
    g.max = {p.xoff2, -p.yoff};
    // A glyph's lower edge has the larger row number but the smaller v, so y1 goes into uvMin: row
    // 256 of 1024 becomes v = 0.75.
    g.uvMin = {static_cast<float>(p.x0) / kAtlasSize, 1.0f - static_cast<float>(p.y1) / kAtlasSize};
    g.uvMax = {static_cast<float>(p.x1) / kAtlasSize, 1.0f - static_cast<float>(p.y0) / kAtlasSize};
    if (codepoints[i] < 256)
      font->latin_[codepoints[i]] = g;
    else
      font->extras_.emplace_back(static_cast<uint32_t>(codepoints[i]), g);
  }
  // GetGlyph finds extras by binary search, which needs them in codepoint order.
  std::sort(font->extras_.begin(), font->extras_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  // The atlas is stored with rows from the top, as stb baked it.
  font->atlas_ = std::make_shared<Texture>(Texture::FromCoverage(kAtlasSize, kAtlasSize, coverage));
  return font;
}

const Font::Glyph& Font::GetGlyph(uint32_t codepoint) const {
  if (codepoint < latin_.size() && latin_[codepoint].present) return latin_[codepoint];
  auto it = std::lower_bound(extras_.begin(), extras_.end(), codepoint,
                             [](const auto& e, uint32_t c) { return e.first < c; });
  if (it != extras_.end() && it->first == codepoint && it->second.present) return it->second;
  // Characters that were not baked or that the font lacks are shown as '?'. This needs the table
  // that Load fills, so a Font must come from there.
  return latin_['?'];
}

// Decodes the UTF-8 character at i and moves i past it. i must be below text.size(). Each path
// advances by at least one byte, so loops over text end. The bytes E2 82 AC give 2, then 0x82,
// then 0x20AC, and i moves by 3.
uint32_t Font::NextCodepoint(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = byte(i);
  int extra = 0;
  uint32_t cp = 0;
  if (c < 0x80) {
    ++i;
    return c;
  } else if ((c & 0xE0) == 0xC0) {
    extra = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3;
    cp = c & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    // The length test comes first, so a sequence cut off at the end of the text is not read past
    // it.
    if (i + k >= text.size() || (byte(i + k) & 0xC0) != 0x80) {
      // Skips only the lead byte, so the byte that broke the sequence is decoded again as a
      // character of its own.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

float Font::LineWidth(std::string_view utf8, float size) const {
  float width = 0.0f;
  for (size_t i = 0; i < utf8.size();) width += GetGlyph(NextCodepoint(utf8, i)).advance;
  // Advances are in base-size pixels: a sum of 96 at base 48 gives 48 at size 24. Pair kerning is
  // not applied.
  return width * size / base_;
}

glm::vec2 Font::Measure(std::string_view utf8, float size) const {
  float widest = 0.0f;
  int lines = 1;
  size_t start = 0;
  // Runs one step past the end so that the last line is measured too. Empty text counts as one
  // line of width 0, and "a\n" as two lines.
  for (size_t i = 0; i <= utf8.size(); ++i) {
    if (i == utf8.size() || utf8[i] == '\n') {
      widest = std::max(widest, LineWidth(utf8.substr(start, i - start), size));
      if (i < utf8.size()) ++lines;
      start = i + 1;
    }
  }
  // Only the gaps between lines use the full line height: three lines take two line heights plus
  // one ascent and one descent.
  const float height = (lines - 1) * LineHeight(size) + Ascent(size) - Descent(size);
  return {widest, height};
}

}  // namespace engine
