// The pool of skin part instances, by part path: templates loaded once from the engine's
// resources, idle instances waiting (inactive) under the kept object "SkinBuffer", and every
// instance the pool made remembered so that Recycle can take it back. Lives for the process with
// the skin system; pooled instances are reused, never destroyed.
#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "store/SkinSystem/Interfaces/ISkinChangerRegistry.h"

namespace engine {
class GameObject;
class Component;
class ResourceTemplate;
}  // namespace engine

namespace vantry::Commons::Skins {

class IMultiRendererBearer;

class SkinResourcePool {
 public:
  static constexpr const char* kPoolRootName = "SkinBuffer";

  // Creates the "SkinBuffer" object in the kept scene.
  SkinResourcePool();
  ~SkinResourcePool();
  SkinResourcePool(const SkinResourcePool&) = delete;
  SkinResourcePool& operator=(const SkinResourcePool&) = delete;

  // An idle instance of the part (made when none waits), activated. A path whose template does not
  // load gives an empty resource and a warning naming the path (once per path).
  SkinResource GetResource(const std::string& path, IMultiRendererBearer*& bearer);
  // Takes an instance back (under the pool root, inactive); anything else is destroyed.
  void Recycle(engine::GameObject& child);
  // Makes one idle instance; false when the template does not load.
  bool CreateNewFrom(const std::string& path);

  engine::GameObject* PoolRoot() const { return poolRoot.Get(); }
  // For tests and the benchmark: how many templates were loaded, instances made, and wait idle.
  size_t LoadedTemplateCount() const { return templates.size(); }
  size_t InstanceCount() const { return recycleMap.size(); }
  size_t IdleCount(const std::string& path) const;

 private:
  struct Instance {
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::Component> renderer;
    IMultiRendererBearer* bearer = nullptr;  // a component of `object`, alive while it is
  };
  struct Made {
    std::string path;
    uint32_t generation = 0;
    engine::Ref<engine::Component> renderer;
    IMultiRendererBearer* bearer = nullptr;
    bool idle = true;
  };
  const engine::ResourceTemplate* TemplateFor(const std::string& path);

  // A path that did not load is kept as null, so it is read (and warned about) once.
  std::map<std::string, std::shared_ptr<const engine::ResourceTemplate>> templates;
  std::map<std::string, std::deque<Instance>> resourcePool;
  std::unordered_map<int32_t, Made> recycleMap;  // by the instance's object id
  engine::Ref<engine::GameObject> poolRoot;
};

}  // namespace vantry::Commons::Skins
