// UI text: a string laid out in its rectangle with alignment, colour, an optional four-corner
// gradient and drop shadow, and rich-text colour and link tags (see RichText). Sizes are in
// canvas units, so text scales with the canvas and the element's local scale. Lines break at
// '\n'; word wrap applies to text without colour or link tags.
#pragma once
#include <memory>
#include <string>

#include "engine/reflect/FieldCodecs.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiAssets.h"

namespace engine {

class Font;

inline std::span<const EnumName<TextAlign>> EnumNames(TextAlign) {
  static const EnumName<TextAlign> names[] = {
      {TextAlign::Left, "Left"}, {TextAlign::Center, "Center"}, {TextAlign::Right, "Right"}};
  return names;
}
inline std::span<const EnumName<TextVerticalAlign>> EnumNames(TextVerticalAlign) {
  static const EnumName<TextVerticalAlign> names[] = {
      {TextVerticalAlign::Top, "Top"}, {TextVerticalAlign::Middle, "Middle"}, {TextVerticalAlign::Bottom, "Bottom"}};
  return names;
}

class Text : public Graphic {
 public:
  float fontSize = 36.0f;
  TextAlign alignment = TextAlign::Left;
  TextVerticalAlign verticalAlignment = TextVerticalAlign::Top;
  bool richText = true;
  bool wrap = false;
  bool enableGradient = false;
  glm::vec4 topLeft{1.0f}, topRight{1.0f}, bottomLeft{1.0f}, bottomRight{1.0f};
  bool shadow = false;
  glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
  glm::vec2 shadowOffset{2.0f, -2.0f};  // canvas units
  std::shared_ptr<const Font> font;     // null: the default font

  template <class F>
  static void Describe(F& f) {
    Graphic::Describe(f);
    f.Field("text", &Text::source_);
    f.Field("fontSize", &Text::fontSize);
    f.Field("alignment", &Text::alignment);
    f.Field("verticalAlignment", &Text::verticalAlignment);
    f.Field("richText", &Text::richText);
    f.Field("wrap", &Text::wrap);
    f.Field("enableGradient", &Text::enableGradient);
    f.Field("topLeft", &Text::topLeft);
    f.Field("topRight", &Text::topRight);
    f.Field("bottomLeft", &Text::bottomLeft);
    f.Field("bottomRight", &Text::bottomRight);
    f.Field("shadow", &Text::shadow);
    f.Field("shadowColor", &Text::shadowColor);
    f.Field("shadowOffset", &Text::shadowOffset);
    f.Field("font", &Text::font);
  }

  const std::string& GetText() const { return source_; }
  // Parses tags once here, not per frame.
  void SetText(std::string text);
  // The text without its tags.
  const std::string& PlainText() const;
  const RichText::Parsed& Parsed() const;

  void SetColorGradient(glm::vec4 topLeftColor, glm::vec4 topRightColor, glm::vec4 bottomLeftColor,
                        glm::vec4 bottomRightColor);

  // The font text is drawn and measured with: its own, else the default one (may be null).
  const Font* UsedFont() const;
  static void SetDefaultFont(std::shared_ptr<const Font> font);

  // Width and height in canvas units of the text at fontSize.
  glm::vec2 PreferredSize() const;

  // The index of the link under a screen point (pixels, bottom-left origin), or -1.
  int FindLinkAt(glm::vec2 screen) const;
  const std::string& LinkId(int index) const { return Parsed().links.at(static_cast<size_t>(index)).id; }

  void Draw(DrawList& list, const UiNode& node) const override;

 private:
  struct LineBox {
    float top, x, height, pixelSize;
  };
  // Calls fn(begin, end, box) for each '\n' line of the plain text laid out in rect.
  template <class Fn>
  void ForEachLine(const ScreenRect& rect, float pixelSize, Fn&& fn) const;
  TextStyle StyleFor(float pixelScale, float alpha) const;
  void EnsureParsed() const;

  std::string source_;
  mutable RichText::Parsed parsed_;
  mutable std::string parsedFrom_;
  mutable bool parsedValid_ = false;
};

}  // namespace engine
