// The fonts shipped in assets/fonts/, loaded once by name ("DejaVuSans-Bold" is
// assets/fonts/DejaVuSans-Bold.ttf) and shared by every text that names them. Fonts never change
// once loaded, so the cache outlives engine resets.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/reflect/FieldCodecs.h"

namespace engine {

class Font;

class Fonts {
 public:
  static constexpr std::string_view kDefault = "DejaVuSans";

  // Loads at first request (call at load time, never per frame). Throws LoadError naming the file
  // when the name is not a safe asset name or the file is missing or not a font.
  static std::shared_ptr<const Font> Get(std::string_view name);
};

// A font named in a file ("DejaVuSans-Bold"), loaded when the file is read; a bad name is a
// load error naming the file and the field.
struct FontName {
  std::string name;
  std::shared_ptr<const Font> font;
};
template <>
struct FieldCodec<FontName> {
  static void Read(const Json& v, FontName& out, LoadContext& ctx);
};

}  // namespace engine
