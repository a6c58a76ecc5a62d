// The asset database over assets/: JSON files read by relative path ("settings/LevelSystem"
// means assets/settings/LevelSystem.json), settings objects read into their C++ types through
// their field tables and shared per path, and the file-path rules for content names.
//
// Settings file format: a JSON object of the fields that differ from the defaults. A file for a
// field whose type is a base class names its concrete type with "$type" (a registered type that
// must derive from the base; anything else is refused).
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/platform/MessageText.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

class Assets {
 public:
  static const std::filesystem::path& Root();
  static void SetRoot(const std::filesystem::path& root);

  // The file for a relative asset path; throws LoadError for an absolute path, a ".." part or a
  // character outside [A-Za-z0-9_ .+=,/-] (content names must not reach outside assets/).
  static std::filesystem::path Resolve(std::string_view relative);
  static bool Exists(std::string_view relativeWithExtension);
  // Limits of a content file: far above what the game's content uses, far below what would
  // exhaust memory or the stack.
  static constexpr size_t kMaxFileBytes = 16 << 20;
  static constexpr size_t kMaxDepth = 32;  // nested arrays and objects

  // Reads assets/<relative>.json; throws LoadError naming the file when it is missing, not a
  // regular file, over a limit above, or not JSON.
  static Json ReadJson(std::string_view relative);

  // A settings object of type T read from assets/<relative>.json, shared per path.
  template <class T>
  static std::shared_ptr<T> LoadSettings(std::string_view relative) {
    const std::string key(relative);
    if (auto it = Cache().find(key); it != Cache().end()) {
      if (it->second.type == std::type_index(typeid(T))) return std::static_pointer_cast<T>(it->second.value);
      if constexpr (std::is_polymorphic_v<T>) {
        if (it->second.reflected) {
          if (auto typed = std::dynamic_pointer_cast<T>(it->second.reflected)) return typed;
        }
      }
    }
    const Json doc = ReadJson(relative);
    LoadContext ctx(DisplayName(relative));
    std::shared_ptr<T> result;
    std::shared_ptr<Reflected> reflected;
    if (doc.is_object() && doc.contains("$type")) {
      if constexpr (std::is_base_of_v<Reflected, T>) {
        if (!doc["$type"].is_string()) ctx.Fail("\"$type\" must be a type name");
        const std::string typeName = doc["$type"].get<std::string>();
        const TypeInfo* info = TypeRegistry::Find(typeName);
        if (info == nullptr || !info->create) ctx.Fail("unknown type " + Quoted(typeName));
        std::shared_ptr<Reflected> made(info->create());
        result = std::dynamic_pointer_cast<T>(made);
        if (!result) ctx.Fail("type " + Quoted(typeName) + " is not a " + TypeRegistry::DemangledName<T>());
        info->applyFields(*made, doc, ctx);
        reflected = made;
      } else {
        ctx.Fail("this settings type does not take \"$type\"");
      }
    } else {
      if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>) {
        ctx.Fail("the file must name its type with \"$type\"");
      } else {
        result = std::make_shared<T>();
        ApplyFieldsTo(*result, doc, ctx);
        if constexpr (std::is_base_of_v<Reflected, T>) reflected = result;
      }
    }
    Cache()[key] = Entry{std::type_index(typeid(T)), result, reflected};
    return result;
  }

  // The display name of an asset file in messages ("assets/settings/X.json").
  static std::string DisplayName(std::string_view relative);
  static void ClearCache();

  // Drops every cached asset that nothing outside the caches holds any more, so what only an
  // unloaded scene used is freed (the level cycle calls it after a level scene has unloaded). An
  // asset still held anywhere stays cached and shared; a dropped one is read again when next asked
  // for. Caches of other asset kinds (images, fonts) join with AddUnusedReleaser.
  static void ReleaseUnused();
  // `release` drops that cache's unused entries and returns how many it dropped.
  static void AddUnusedReleaser(std::function<size_t()> release);

 private:
  struct Entry {
    std::type_index type = typeid(void);
    std::shared_ptr<void> value;
    std::shared_ptr<Reflected> reflected;
  };
  static std::map<std::string, Entry>& Cache();
};

// A field that names a settings asset by relative path ("settings/LevelSystem"); the asset is
// loaded when the field is read from JSON. null leaves it empty.
template <class T>
struct AssetRef {
  std::string path;
  std::shared_ptr<T> asset;
  T* Get() const { return asset.get(); }
  T* operator->() const { return asset.get(); }
  explicit operator bool() const { return asset != nullptr; }
};

template <class T>
struct FieldCodec<AssetRef<T>> {
  static void Read(const Json& v, AssetRef<T>& out, LoadContext& ctx) {
    if (v.is_null()) {
      out = AssetRef<T>();
      return;
    }
    if (!v.is_string()) ctx.Fail(std::string("expected an asset path, got ") + JsonTypeName(v));
    out.path = v.get<std::string>();
    try {
      out.asset = Assets::LoadSettings<T>(out.path);
    } catch (const LoadError& e) {
      ctx.Fail("cannot load asset " + Quoted(out.path) + ": " + e.what());
    }
  }
};

}  // namespace engine
