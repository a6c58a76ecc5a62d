// Templates loaded by resource path from assets/Resources/<path>.json ("Skins/Rider/CapRed" is
// assets/Resources/Skins/Rider/CapRed.json), in the scene/template file format. A loaded template
// is read once and kept; each Instantiate builds fresh objects from it.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/reflect/Fields.h"

namespace engine {

class GameObject;

class ResourceTemplate {
 public:
  ResourceTemplate(std::string path, Json document) : path_(std::move(path)), document_(std::move(document)) {}
  const std::string& Path() const { return path_; }
  // Builds the template's objects into the active scene, or under `parent` (local placement as
  // authored), running their created and enabled callbacks. Returns the first root. Throws
  // LoadError naming the file and field for a malformed template.
  GameObject* Instantiate(GameObject* parent = nullptr) const;

 private:
  std::string path_;
  Json document_;
};

class Resources {
 public:
  static constexpr const char* kFolder = "Resources";

  // The template at a resource path, or nullptr when there is no such file. Throws LoadError for an
  // absolute path, a ".." part, a character outside the content-name set, or a file that is not a
  // template (not JSON, no objects).
  static std::shared_ptr<const ResourceTemplate> LoadTemplate(std::string_view resourcePath);
  // LoadTemplate and Instantiate; nullptr when there is no such file.
  static GameObject* Instantiate(std::string_view resourcePath, GameObject* parent = nullptr);
  // Forgets the loaded templates (tests; content reloads).
  static void ClearCache();
};

}  // namespace engine
