// What a skin changer asks of the skin system: to be registered (it then gets the active skin and
// every later change), part instances from the skin pool, and to take parts back.
#pragma once
#include <string>

namespace engine {
class GameObject;
class Component;
}  // namespace engine

namespace vantry::Commons::Skins {

class SkinChangerBase;
class IMultiRendererBearer;

// One part instance handed out by the pool: its root object and the first renderer on it or its
// children (a MeshRenderer or a SkinnedMeshRenderer). Both null when the part's template does not
// load. Valid for this frame; keep a Ref to hold on to it.
struct SkinResource {
  engine::GameObject* object = nullptr;
  engine::Component* renderer = nullptr;
  explicit operator bool() const { return object != nullptr; }
};

class ISkinChangerRegistry {
 public:
  virtual ~ISkinChangerRegistry() = default;
  // Applies the active skin of the changer's class at once (when the class has an entry), adds
  // the changer to its class and sets its quality level.
  virtual void Register(SkinChangerBase& skinChanger) = 0;
  // An active part instance for an authored part path ("Assets/Resources/Skins/Rider/Cap.json"),
  // and its multi-renderer bearer (null when it has none).
  virtual SkinResource GetSkinResource(const std::string& path, IMultiRendererBearer*& multiRenderer) = 0;
  // Takes a part back into the pool; an object the pool did not make is destroyed.
  virtual void Recycle(engine::GameObject& child) = 0;
};

}  // namespace vantry::Commons::Skins
