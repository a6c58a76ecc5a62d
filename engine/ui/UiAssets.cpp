/*
 * Loads images and fonts by relative path through two maps, so repeated requests share one object.
 * Loader exceptions are turned into LoadError, which the field codecs catch and report through
 * their load context. Entries leave the maps when the engine resets or when the unused-asset
 * releaser finds that nobody else holds them.
 */
#include "engine/ui/UiAssets.h"

#include <map>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Loop.h"
#include "engine/render/Font.h"

namespace engine {

namespace {
struct Cache {
  // The transparent comparator lets find take a string_view without building a string.
  std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures;
  std::map<std::string, std::shared_ptr<const Font>, std::less<>> fonts;
};
Cache& C() {
  static Cache cache;
  return cache;
}
[[maybe_unused]] const bool g_reset = [] {
  AddEngineReset([] { UiAssets::ClearCache(); });
  // An image or font that no sprite or text holds any more.
  Assets::AddUnusedReleaser([] {
    // A count of one means the map holds the last reference; erasing the entry then frees the
    // asset.
    const auto unused = [](const auto& entry) { return entry.second.use_count() == 1; };
    return std::erase_if(C().textures, unused) + std::erase_if(C().fonts, unused);
  });
  return true;
}();

// Resolve checks the path stays inside assets/; the loaders' own errors name the file.
std::filesystem::path FileFor(std::string_view relative, const char* extension) {
  // The extension is appended, not replaced: "fonts/a.b" becomes "fonts/a.b.ttf".
  const std::string withExtension = std::string(relative) + extension;
  if (!Assets::Exists(withExtension)) throw LoadError("no such file: assets/" + withExtension);
  return Assets::Resolve(withExtension);
}
}  // namespace

Sprite UiAssets::LoadSprite(std::string_view relative) {
  auto it = C().textures.find(relative);
  if (it == C().textures.end()) {
    const std::filesystem::path file = FileFor(relative, ".png");
    std::shared_ptr<const Texture> texture;
    try {
      texture = std::make_shared<Texture>(Texture::LoadPng(file));
    } catch (const std::exception& e) {
      throw LoadError(e.what());
    }
    // Reached only after a successful load, so a failed file leaves no entry and is tried again on
    // the next request.
    it = C().textures.emplace(std::string(relative), std::move(texture)).first;
  }
  return Sprite::Whole(it->second);
}

std::shared_ptr<const Font> UiAssets::LoadFont(std::string_view relative) {
  auto it = C().fonts.find(relative);
  if (it == C().fonts.end()) {
    const std::filesystem::path file = FileFor(relative, ".ttf");
    std::shared_ptr<const Font> font;
    try {
      font = Font::Load(file);
    } catch (const std::exception& e) {
      throw LoadError(e.what());
    }
    it = C().fonts.emplace(std::string(relative), std::move(font)).first;
  }
  return it->second;
}

// Drops only the cache's references; fonts still held elsewhere live on, and a later request reads
// the file anew.
void UiAssets::ClearCache() { C() = Cache{}; }

template <class T, class Load>
static void ReadPath(const Json& v, T& out, LoadContext& ctx, Load&& load) {
  // Null resets the field to an empty value; a failed load leaves out as it was, since the
  // assignment comes after load returns.
  if (v.is_null()) {
    out = T{};
    return;
  }
  if (!v.is_string()) ctx.Fail(std::string("expected an asset path or null, got ") + JsonTypeName(v));
  try {
    out = load(v.get<std::string>());
  } catch (const LoadError& e) {
    ctx.Fail(e.what());
  }
}

void FieldCodec<Sprite>::Read(const Json& v, Sprite& out, LoadContext& ctx) {
  ReadPath(v, out, ctx, [](const std::string& path) { return UiAssets::LoadSprite(path); });
}

void FieldCodec<std::shared_ptr<const Font>>::Read(const Json& v, std::shared_ptr<const Font>& out,
                                                   LoadContext& ctx) {
  ReadPath(v, out, ctx, [](const std::string& path) { return UiAssets::LoadFont(path); });
}

}  // namespace engine
