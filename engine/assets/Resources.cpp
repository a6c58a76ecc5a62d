/*
 * Turns a resource path into a parsed JSON document held in a process-wide map, and builds game
 * objects from it on request. LoadTemplate resolves the path, consults the map and reads the file
 * on a miss; Instantiate passes the kept document to SceneFile::Build and the result to
 * SceneFile::Attach. The document is shared as const, so building one instance cannot alter the
 * next.
 */
#include "engine/assets/Resources.h"

#include <filesystem>
#include <map>

#include "engine/assets/Assets.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {

// Keyed by the resolved file, so templates of another assets root are never mixed up.
std::map<std::filesystem::path, std::shared_ptr<const ResourceTemplate>>& Cache() {
  static std::map<std::filesystem::path, std::shared_ptr<const ResourceTemplate>> cache;
  return cache;
}

// The initialiser runs for its side effect: it registers ClearCache with the engine reset during
// static initialisation.
[[maybe_unused]] const bool kJoinsEngineReset = [] {
  AddEngineReset(&Resources::ClearCache);
  return true;
}();

}  // namespace

GameObject* ResourceTemplate::Instantiate(GameObject* parent) const {
  const std::string label = Assets::DisplayName(std::string(Resources::kFolder) + "/" + path_);
  SceneFile::Built built = SceneFile::Build(document_, label);
  if (built.roots.empty()) throw LoadError(label + ": the template has no objects");
  Scene& scene = parent != nullptr && parent->GetScene() != nullptr ? *parent->GetScene() : SceneManager::Active();
  return SceneFile::Attach(std::move(built), scene, parent).front();
}

std::shared_ptr<const ResourceTemplate> Resources::LoadTemplate(std::string_view resourcePath) {
  if (resourcePath.empty()) throw LoadError("resource path is empty");
  if (resourcePath.front() == '/' || resourcePath.front() == '\\') {
    throw LoadError("resource path \"" + std::string(resourcePath) + "\": must be relative to assets/Resources");
  }
  const std::string relative = std::string(kFolder) + "/" + std::string(resourcePath);
  const std::filesystem::path file = Assets::Resolve(relative + ".json");  // refuses "..", absolute paths
  if (auto it = Cache().find(file); it != Cache().end()) return it->second;
  std::error_code ec;
  // A missing file is not recorded, so a later call checks the disk again and can find a file
  // added since. The error_code overload turns file system errors into the same nullptr instead of
  // an exception.
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
  Json document = Assets::ReadJson(relative);
  if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array() ||
      document["objects"].empty()) {
    throw LoadError(Assets::DisplayName(relative) + ": field 'objects': a template needs at least one object");
  }
  auto made = std::make_shared<const ResourceTemplate>(std::string(resourcePath), std::move(document));
  // Stored after the checks, so a malformed file throws again on the next attempt instead of
  // leaving an entry behind.
  Cache()[file] = made;
  return made;
}

GameObject* Resources::Instantiate(std::string_view resourcePath, GameObject* parent) {
  // This shared pointer keeps the template alive even if a callback run during Instantiate clears
  // the cache.
  const std::shared_ptr<const ResourceTemplate> loaded = LoadTemplate(resourcePath);
  return loaded ? loaded->Instantiate(parent) : nullptr;
}

void Resources::ClearCache() { Cache().clear(); }

}  // namespace engine
