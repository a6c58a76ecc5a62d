// The image and font files UI files name: "sprites/<name>" is assets/sprites/<name>.png and
// "fonts/<name>" is assets/fonts/<name>.ttf. Each file is read once and shared. In scene and
// template files an Image's "sprite" and a Text's "font" field take such a path (or null).
#pragma once
#include <memory>
#include <string_view>

#include "engine/reflect/Fields.h"
#include "engine/render/Texture.h"

namespace engine {

class Font;

class UiAssets {
 public:
  // Throw LoadError naming the file when it is missing, outside assets/ or not readable as
  // an image / a font.
  static Sprite LoadSprite(std::string_view relative);
  static std::shared_ptr<const Font> LoadFont(std::string_view relative);
  static void ClearCache();
};

template <>
struct FieldCodec<Sprite> {
  static void Read(const Json& v, Sprite& out, LoadContext& ctx);
};

template <>
struct FieldCodec<std::shared_ptr<const Font>> {
  static void Read(const Json& v, std::shared_ptr<const Font>& out, LoadContext& ctx);
};

}  // namespace engine
