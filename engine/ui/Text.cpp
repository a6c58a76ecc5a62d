/*
 * Turns a tagged source string into plain text plus colour and link ranges, then measures, draws
 * and hit-tests it. Parsing is lazy: the accessors, Draw and FindLinkAt go through EnsureParsed,
 * which refills a mutable cache when the source differs from the string it was made from. Text
 * without colour ranges goes to the draw list as one block. Coloured text and link tests share
 * ForEachLine, so a link is hit where its coloured text is drawn.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/UiTree.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Text, "engine.ui.Text");

namespace {
std::shared_ptr<const Font>& DefaultFont() {
  // Created on first use, so a default font can be set during static initialisation; it stays null
  // until then.
  static std::shared_ptr<const Font> font;
  return font;
}
}  // namespace

void Text::SetText(std::string text) {
  source_ = std::move(text);
  // Only drops the cache; the next reader parses, so several calls in a row cost one parse.
  parsedValid_ = false;
}

void Text::EnsureParsed() const {
  // Files set source_ directly through the field table, so the cache checks what it was made from.
  if (parsedValid_ && parsedFrom_ == source_) return;
  if (richText) {
    RichText::Parse(source_, parsed_);
  } else {
    parsed_.plain = source_;
    parsed_.colors.clear();
    parsed_.links.clear();
  }
  parsedFrom_ = source_;
  parsedValid_ = true;
}

const std::string& Text::PlainText() const { return Parsed().plain; }

const RichText::Parsed& Text::Parsed() const {
  EnsureParsed();
  return parsed_;
}

void Text::SetColorGradient(glm::vec4 tl, glm::vec4 tr, glm::vec4 bl, glm::vec4 br) {
  enableGradient = true;
  topLeft = tl;
  topRight = tr;
  bottomLeft = bl;
  bottomRight = br;
}

// The raw pointer is not owned: it lasts only while this text, or the default slot, keeps the
// font.
const Font* Text::UsedFont() const { return font ? font.get() : DefaultFont().get(); }

void Text::SetDefaultFont(std::shared_ptr<const Font> f) { DefaultFont() = std::move(f); }

glm::vec2 Text::PreferredSize() const {
  const std::string& plain = PlainText();
  const Font* f = UsedFont();
  float width = 0.0f;
  int lines = 0;
  for (size_t begin = 0;;) {
    const size_t end = std::min(plain.find('\n', begin), plain.size());
    width = std::max(width, TextMetrics::LineWidth(f, std::string_view(plain).substr(begin, end - begin), fontSize));
    ++lines;
    // Testing after the count makes empty text one line and gives a trailing newline an empty last
    // line: "a\n" counts two.
    if (end >= plain.size()) break;
    begin = end + 1;
  }
  // Only the gaps between lines use the line height. Two lines at size 10 without a font: 1 * 12 +
  // 8 - (-2) = 22.
  const float height = (lines - 1) * TextMetrics::LineHeight(f, fontSize) + TextMetrics::Ascent(f, fontSize) -
                       TextMetrics::Descent(f, fontSize);
  return {width, height};
}

// Reads parsed_ directly, so callers must run EnsureParsed first. The offsets passed to fn are
// bytes into the plain text, with end excluding the newline.
template <class Fn>
void Text::ForEachLine(const ScreenRect& rect, float pixelSize, Fn&& fn) const {
  const std::string& plain = parsed_.plain;
  const Font* f = UsedFont();
  const float lineHeight = TextMetrics::LineHeight(f, pixelSize);
  // One more than the newlines, so the loop stops before begin, which ends one past the text,
  // reaches substr and throws.
  const size_t lineCount = static_cast<size_t>(std::count(plain.begin(), plain.end(), '\n')) + 1;
  // The same block placement as the text layout of the back ends.
  const float block = (lineCount - 1) * lineHeight + TextMetrics::Ascent(f, pixelSize) - TextMetrics::Descent(f, pixelSize);
  float top = rect.y + rect.height;
  // y grows upwards, so the first line's top starts at the rectangle's upper edge and moves down
  // by the spare height: with height 100 and block 22, Middle lowers it by 39.
  if (verticalAlignment == TextVerticalAlign::Middle) top -= (rect.height - block) * 0.5f;
  if (verticalAlignment == TextVerticalAlign::Bottom) top -= rect.height - block;
  size_t begin = 0;
  for (size_t line = 0; line < lineCount; ++line) {
    const size_t end = std::min(plain.find('\n', begin), plain.size());
    const float width = TextMetrics::LineWidth(f, std::string_view(plain).substr(begin, end - begin), pixelSize);
    float x = rect.x;
    if (alignment == TextAlign::Center) x += (rect.width - width) * 0.5f;
    if (alignment == TextAlign::Right) x += rect.width - width;
    fn(begin, end, LineBox{top - line * lineHeight, x, lineHeight, pixelSize});
    begin = end + 1;
  }
}

TextStyle Text::StyleFor(float pixelScale, float alpha) const {
  TextStyle style;
  style.font = UsedFont();
  // Canvas units become pixels here and for the shadow offset: size 36 at scale 2 gives 72.
  style.size = fontSize * pixelScale;
  style.color = color;
  style.color.a *= alpha;
  style.useGradient = enableGradient;
  style.topLeft = topLeft;
  style.topRight = topRight;
  style.bottomLeft = bottomLeft;
  style.bottomRight = bottomRight;
  style.align = alignment;
  style.verticalAlign = verticalAlignment;
  style.wrap = wrap;
  style.shadow = shadow;
  style.shadowOffset = shadowOffset * pixelScale;
  style.shadowColor = shadowColor;
  return style;
}

void Text::Draw(DrawList& list, const UiNode& node) const {
  EnsureParsed();
  if (parsed_.plain.empty() || color.a * node.alpha <= 0.0f) return;
  if (node.clipped) {
    const ScreenRect inside = UiTree::Intersect(node.rect, node.clip);
    if (inside.width <= 0.0f || inside.height <= 0.0f) return;
  }
  TextStyle style = StyleFor(node.pixelScale, node.alpha);
  if (parsed_.colors.empty()) {
    list.AddText(parsed_.plain, node.rect, style);
    return;
  }
  // Colour runs: each line is cut where a colour span starts or ends and drawn run by run.
  style.align = TextAlign::Left;
  // ForEachLine has already placed the line, so each run sits at the top left of its own box;
  // aligning again would shift it.
  style.verticalAlign = TextVerticalAlign::Top;
  style.wrap = false;
  const std::string_view plain = parsed_.plain;
  ForEachLine(node.rect, style.size, [&](size_t begin, size_t end, const LineBox& box) {
    float x = box.x;
    for (size_t at = begin; at < end;) {
      size_t next = end;
      glm::vec4 runColor = color;
      for (const auto& span : parsed_.colors) {
        if (span.begin > at && span.begin < next) next = span.begin;
        if (span.end > at && span.end < next) next = span.end;
        if (span.begin <= at && at < span.end) runColor = span.color;
      }
      const std::string_view run = plain.substr(at, next - at);
      const float width = TextMetrics::LineWidth(style.font, run, style.size);
      TextStyle runStyle = style;
      runStyle.color = runColor;
      runStyle.color.a *= node.alpha;
      list.AddText(run, ScreenRect{x, box.top - box.height, width + 1.0f, box.height}, runStyle);
      // Advances by the measured width, not the box's extra pixel, so no gaps build up between
      // runs.
      x += width;
      at = next;
    }
  });
}

int Text::FindLinkAt(glm::vec2 screen) const {
  EnsureParsed();
  if (parsed_.links.empty() || !HasOwner()) return -1;
  const RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
  if (rect == nullptr) return -1;
  const RectTransform::Frame frame = rect->PixelFrame();
  const float pixelSize = fontSize * frame.scale.y;
  const Font* f = UsedFont();
  const std::string_view plain = parsed_.plain;
  int found = -1;
  ForEachLine(frame.rect, pixelSize, [&](size_t begin, size_t end, const LineBox& box) {
    if (found >= 0 || screen.y > box.top || screen.y < box.top - box.height) return;
    for (size_t i = 0; i < parsed_.links.size(); ++i) {
      const auto& link = parsed_.links[i];
      // Clips the link to this line, so a link running over a newline can be hit on each line it
      // touches.
      const size_t from = std::max(link.begin, begin), to = std::min(link.end, end);
      if (from >= to) continue;
      // Without a font at size 10, a link at bytes 4..8 of an ASCII line starting at x 0 covers 20
      // <= x < 40.
      const float x0 = box.x + TextMetrics::LineWidth(f, plain.substr(begin, from - begin), pixelSize);
      const float x1 = x0 + TextMetrics::LineWidth(f, plain.substr(from, to - from), pixelSize);
      if (screen.x >= x0 && screen.x < x1) {
        found = static_cast<int>(i);
        return;
      }
    }
  });
  return found;
}

}  // namespace engine
