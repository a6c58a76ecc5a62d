/*
 * Checks font metrics, text layout and UTF-8 decoding against a real font file. The fixture loads
 * one font for the whole suite; the layout tests put it in a TextStyle, run TextLayout::Layout
 * over a rectangle and inspect the glyph quads it fills in. Positions are y-up, so a rectangle's y
 * is its bottom edge. The plain Font tests at the end use no fixture and call Font's static
 * functions directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "PalomirBuildInfo.h"

using engine::Font;
using engine::GlyphQuad;
using engine::ScreenRect;
using engine::TextLayout;
using engine::TextStyle;

namespace {

// The font is static, so it loads once before the first test and is released after the last one.
class TextLayoutTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { font_ = Font::Load(std::filesystem::path(PALOMIR_ASSETS_DIR) / "fonts" / "DejaVuSans.ttf"); }
  static void TearDownTestSuite() { font_.reset(); }

  // The style holds a raw pointer while font_ keeps the ownership, so a style must not outlive the
  // suite. The default size matches the literal 40 used in the measurements below.
  TextStyle Style(float size = 40.0f) const {
    TextStyle s;
    s.font = font_.get();
    s.size = size;
    return s;
  }
  // Starts far above any real coordinate, so the first quad replaces it. An empty list returns
  // 1e9, which is why the alignment test asserts the quad count first.
  static glm::vec2 Min(const std::vector<GlyphQuad>& q) {
    glm::vec2 m(1e9f);
    for (const auto& g : q) m = glm::min(m, g.min);
    return m;
  }
  static glm::vec2 Max(const std::vector<GlyphQuad>& q) {
    glm::vec2 m(-1e9f);
    for (const auto& g : q) m = glm::max(m, g.max);
    return m;
  }
  static std::shared_ptr<Font> font_;
};
std::shared_ptr<Font> TextLayoutTest::font_;

}  // namespace

TEST_F(TextLayoutTest, MeasuresLinesAsTheSumOfTheirAdvances) {
  const Font& f = *font_;
  // The width is a plain sum of advances, with no kerning between the letters, and it scales
  // linearly with size.
  EXPECT_FLOAT_EQ(f.LineWidth("ab", 40), f.LineWidth("a", 40) + f.LineWidth("b", 40));
  EXPECT_FLOAT_EQ(f.LineWidth("abc", 80), 2.0f * f.LineWidth("abc", 40));
  // The second line "x" is the narrower one, so the width must stay that of the widest line while
  // the height grows by exactly one line height.
  const glm::vec2 one = f.Measure("wide line", 40), two = f.Measure("wide line\nx", 40);
  EXPECT_FLOAT_EQ(two.x, one.x);
  EXPECT_FLOAT_EQ(two.y - one.y, f.LineHeight(40));
  // Descent is signed: it is measured from the baseline and lies below it.
  EXPECT_GT(f.Ascent(40), 0.0f);
  EXPECT_LT(f.Descent(40), 0.0f);
  // "÷" is in the atlas; an unknown character shows as '?'.
  EXPECT_NE(&f.GetGlyph(0xF7), &f.GetGlyph('?'));
  // Compares addresses, so the fallback has to be the very same glyph object as '?', not an equal
  // copy.
  EXPECT_EQ(&f.GetGlyph(0x4E2D), &f.GetGlyph('?'));
}

TEST_F(TextLayoutTest, AlignsTheTextBlockInsideItsRectangle) {
  struct Case {
    engine::TextAlign align;
    engine::TextVerticalAlign vertical;
  };
  // Spans x 100 to 500 and y 200 to 500.
  const ScreenRect rect{100, 200, 400, 300};
  const float tolerance = 12.0f;  // glyph side bearings and whole-pixel rounding
  for (auto h : {engine::TextAlign::Left, engine::TextAlign::Center, engine::TextAlign::Right}) {
    for (auto v : {engine::TextVerticalAlign::Top, engine::TextVerticalAlign::Middle, engine::TextVerticalAlign::Bottom}) {
      SCOPED_TRACE(testing::Message() << "align " << static_cast<int>(h) << " vertical " << static_cast<int>(v));
      TextStyle s = Style();
      s.align = h;
      s.verticalAlign = v;
      std::vector<GlyphQuad> quads;
      // One quad per letter. This is an ASSERT because Min and Max mean nothing on an empty list.
      ASSERT_EQ(TextLayout::Layout("Hello", rect, s, quads), 5u);
      const glm::vec2 lo = Min(quads), hi = Max(quads);
      const float width = font_->LineWidth("Hello", 40);
      // The expected left edge of the line from its advance width; centring puts half of the spare
      // width, (400 - width) / 2, on each side.
      const float left = h == engine::TextAlign::Left ? rect.x
                         : h == engine::TextAlign::Center ? rect.x + (rect.width - width) / 2
                                                          : rect.x + rect.width - width;
      EXPECT_NEAR(lo.x, left, tolerance);
      EXPECT_NEAR(hi.x, left + width, tolerance);
      const float top = rect.y + rect.height;
      // "Hello" has no descender: its ink sits between the baseline and the cap height.
      if (v == engine::TextVerticalAlign::Top) {
        // Allows a gap of 14 units, since the line box reaches above the capital letters.
        EXPECT_LT(top - hi.y, 0.35f * 40);
      } else if (v == engine::TextVerticalAlign::Bottom) {
        // The same 14 units, here for the room kept below the baseline for descenders.
        EXPECT_LT(lo.y - rect.y, 0.35f * 40);
      } else {
        // The ink centre may sit up to 8 units from the rectangle's middle at y 350, because the
        // line box is centred and not the ink.
        EXPECT_NEAR((lo.y + hi.y) / 2, rect.y + rect.height / 2, 0.2f * 40);
      }
      EXPECT_GE(lo.y, rect.y - 1.0f);
      EXPECT_LE(hi.y, top + 1.0f);
    }
  }
}

TEST_F(TextLayoutTest, ShadowsComeFirstOffsetAndGradientsColourEachGlyphsCorners) {
  TextStyle s = Style();
  s.color = {1, 1, 1, 0.5f};
  s.shadow = true;
  s.shadowOffset = {3, -4};
  s.shadowColor = {0, 0, 0, 0.8f};
  s.useGradient = true;
  s.topLeft = {1, 0, 0, 1};
  s.topRight = {0, 1, 0, 1};
  s.bottomLeft = {0, 0, 1, 1};
  s.bottomRight = {1, 1, 0, 1};
  std::vector<GlyphQuad> quads;
  // Two letters with a shadow each give four quads: the shadows at 0 and 1, the text at 2 and 3.
  // Shadows come first so that the text is drawn over them.
  ASSERT_EQ(TextLayout::Layout("Hi", {0, 0, 300, 100}, s, quads), 4u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(quads[i].min, quads[i + 2].min + glm::vec2(3, -4));
    // The shadow's alpha is multiplied by the text's: 0.8 * 0.5 = 0.4. The gradient does not tint
    // it.
    EXPECT_EQ(quads[i].topLeft, glm::vec4(0, 0, 0, 0.4f)) << "the shadow fades with the text";
    // Each corner takes its gradient colour times the white text colour, so only the alpha
    // changes, from 1 to 0.5.
    EXPECT_EQ(quads[i + 2].topLeft, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(quads[i + 2].topRight, glm::vec4(0, 1, 0, 0.5f));
    EXPECT_EQ(quads[i + 2].bottomLeft, glm::vec4(0, 0, 1, 0.5f));
    EXPECT_EQ(quads[i + 2].bottomRight, glm::vec4(1, 1, 0, 0.5f));
  }
}

TEST_F(TextLayoutTest, WrapsAtSpacesToFitTheWidthAndKeepsExplicitBreaks) {
  TextStyle s = Style(30);
  s.wrap = true;
  // Room for two words and 2 units to spare, so the third word has to wrap.
  const float width = font_->LineWidth("coins coins", 30) + 2.0f;
  std::vector<GlyphQuad> quads;
  TextLayout::Layout("coins coins coins coins\nx", {0, 0, width, 1000}, s, quads);
  std::vector<float> baselines;
  for (const auto& q : quads) {
    EXPECT_LE(q.max.x, width + 1.0f);
    baselines.push_back(q.min.y);
  }
  std::sort(baselines.begin(), baselines.end());
  // Quad bottoms differ slightly between letters of one line, so sorted values closer than 8 units
  // count as one line. At size 30 the lines lie further apart than that.
  baselines.erase(std::unique(baselines.begin(), baselines.end(), [](float a, float b) { return std::abs(a - b) < 8; }),
                  baselines.end());
  EXPECT_EQ(baselines.size(), 3u) << "two wrapped lines and the explicit one";
  // Without wrapping the same text runs past the rectangle on one line.
  s.wrap = false;
  quads.clear();
  TextLayout::Layout("coins coins coins coins", {0, 0, width, 1000}, s, quads);
  EXPECT_GT(Max(quads).x, width);
}

TEST_F(TextLayoutTest, DrawsNothingWithoutAFontOrText) {
  std::vector<GlyphQuad> quads;
  TextStyle none;
  // A default style has no font, and layout must return 0 for it.
  EXPECT_EQ(TextLayout::Layout("abc", {0, 0, 100, 100}, none, quads), 0u);
  EXPECT_EQ(TextLayout::Layout("", {0, 0, 100, 100}, Style(), quads), 0u);
  EXPECT_EQ(TextLayout::Layout("   ", {0, 0, 100, 100}, Style(), quads), 0u) << "spaces have no ink";
}

TEST(Font, DecodesUtf8AndReplacesMalformedBytes) {
  struct Case {
    std::string text;
    std::vector<uint32_t> codepoints;
  };
  // Valid sequences of one to four bytes come first, then malformed ones. In "\xE2\x82z" the lead
  // byte wants two continuations but gets one, so both bytes turn into U+FFFD and decoding resumes
  // at 'z'. The literal "\xFF" "a" is split because the hex escape would otherwise swallow the
  // 'a'.
  const std::vector<Case> cases = {
      {"a", {'a'}},
      {"\xC3\xB7", {0xF7}},
      {"\xE2\x82\xAC", {0x20AC}},
      {"\xF0\x9F\x98\x80", {0x1F600}},
      {"\xC3", {0xFFFD}},
      {"\xE2\x82z", {0xFFFD, 0xFFFD, 'z'}},
      {"\xFF" "a", {0xFFFD, 'a'}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    std::vector<uint32_t> got;
    // NextCodepoint moves i forward itself. The loop ends only because it consumes at least one
    // byte per call, even a malformed one.
    for (size_t i = 0; i < c.text.size();) got.push_back(Font::NextCodepoint(c.text, i));
    EXPECT_EQ(got, c.codepoints);
  }
}

TEST(Font, ReportsAMissingOrBadFileByName) {
  const auto dir = std::filesystem::temp_directory_path();
  const auto bad = dir / "palomir_not_a_font.ttf";
  // The temporary stream closes at the end of the statement, so the bytes are on disk before Load
  // reads them.
  std::ofstream(bad) << "hello";
  for (const auto& path : {dir / "palomir_missing_font.ttf", bad}) {
    try {
      Font::Load(path);
      ADD_FAILURE() << "no error for " << path;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove(bad);
}
