// Reads scene and template files (the format is documented in assets/README.md) into detached
// objects: every object and component of the file is created and its fields set before anything
// is attached or receives a callback.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/Fields.h"

namespace engine {

class GameObject;
class Scene;

class SceneFile {
 public:
  struct Built {
    std::vector<std::unique_ptr<GameObject>> roots;  // in file order
    std::vector<GameObject*> fileOrder;              // every object, in file order
  };

  // Throws LoadError naming the file (label) and the object/component/field at fault.
  static Built Build(const Json& doc, const std::string& label);

  // Attaches built roots to a scene (or under a parent) and runs OnCreated/OnEnabled of every
  // component in file order. Returns the roots.
  static std::vector<GameObject*> Attach(Built built, Scene& scene, GameObject* parent);
};

// Instantiates the template assets/templates/<name>.json into the active scene (or under a
// parent). Returns its first root. Throws LoadError for a missing or malformed template.
GameObject* InstantiateTemplate(const std::string& name, GameObject* parent = nullptr);

}  // namespace engine
