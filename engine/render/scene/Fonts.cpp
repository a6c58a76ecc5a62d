/*
 * Turns a bare font name into a shared, cached Font, and lets a file field name one. A failure to
 * load comes out of Get as a LoadError carrying the asset path, which the field codec passes on to
 * its load context.
 */
#include "engine/render/scene/Fonts.h"

#include <map>
#include <stdexcept>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/render/Font.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<const Font>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<const Font>, std::less<>> cache;
  return cache;
}

}  // namespace

std::shared_ptr<const Font> Fonts::Get(std::string_view name) {
  const std::string relative = "fonts/" + std::string(name) + ".ttf";
  // A name with a slash, such as "ui/Bold", throws before any path is resolved.
  if (name.empty() || name.find('/') != std::string_view::npos)
    throw LoadError("font '" + std::string(name) + "': expected the name of a file in assets/fonts/");
  // Keyed by the file, so a test that moves the assets root reads its own fonts.
  const std::string file = Assets::Resolve(relative).string();
  if (auto it = Cache().find(file); it != Cache().end()) return it->second;
  std::shared_ptr<const Font> font;
  try {
    font = Font::Load(file);
  } catch (const std::exception& e) {
    throw LoadError("assets/" + relative + ": " + e.what());
  }
  // Reached only after a successful load, so a failed font is not cached and the next request
  // tries again.
  Cache().emplace(file, font);
  return font;
}


void FieldCodec<FontName>::Read(const Json& v, FontName& out, LoadContext& ctx) {
  FieldCodec<std::string>::Read(v, out.name, ctx);
  try {
    out.font = Fonts::Get(out.name);
  } catch (const std::exception& e) {
    ctx.Fail(e.what());
  }
}

}  // namespace engine
