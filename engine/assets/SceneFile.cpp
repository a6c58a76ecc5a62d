/*
 * Converts a scene or template document into a tree of game objects in two stages. Build works in
 * passes: it creates objects and components while collecting ids, then checks and links parents,
 * then applies component fields, when all ids are known. Until Attach runs, the result belongs to
 * the Built value alone, so an error during Build destroys the partial objects and leaves the
 * scene untouched. Attach hands ownership to a scene or parent, sets the scene pointers and then
 * starts the lifecycle callbacks. InstantiateTemplate chains both stages for a named template.
 */
#include "engine/assets/SceneFile.h"

#include <set>
#include <unordered_map>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Lifecycle.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

// Lets field readers turn ids of the current file into pointers. Build fills the maps during its
// first pass; the pointers do not own anything, and entries without an id are not in the maps and
// cannot be referenced.
class FileContext : public LoadContext {
 public:
  using LoadContext::LoadContext;
  GameObject* FindObject(long long id) const override {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : it->second;
  }
  Component* FindComponent(long long id) const override {
    auto it = components.find(id);
    return it == components.end() ? nullptr : it->second;
  }
  bool HasObjects() const override { return true; }

  std::unordered_map<long long, GameObject*> objects;
  std::unordered_map<long long, Component*> components;
};

// Rejects misspelled or unsupported keys instead of ignoring them. The key is pushed and not
// popped because the error message takes its location from the context's path.
void CheckKeys(const Json& entry, const std::set<std::string>& allowed, LoadContext& ctx) {
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    if (allowed.count(it.key()) == 0) {
      ctx.Push(it.key());
      ctx.Fail("unknown key");
    }
  }
}

// Returns 0 for an entry without an id. Real ids must be positive, so 0 cannot collide with one
// and callers use it to mean "no id".
long long ReadId(const Json& entry, LoadContext& ctx, bool required) {
  if (!entry.contains("id")) {
    if (required) ctx.Fail("missing \"id\"");
    return 0;
  }
  ctx.Push("id");
  long long id = 0;
  ReadJsonValue(entry["id"], id, ctx);
  if (id <= 0) ctx.Fail("ids are positive integers");
  ctx.Pop();
  return id;
}

}  // namespace

GameObject* FindObjectInContext(const LoadContext& ctx, long long id) { return ctx.FindObject(id); }
Component* FindComponentInContext(const LoadContext& ctx, long long id) { return ctx.FindComponent(id); }

SceneFile::Built SceneFile::Build(const Json& doc, const std::string& label) {
  FileContext ctx(label);
  if (!doc.is_object()) ctx.Fail("expected an object with \"objects\"");
  CheckKeys(doc, {"objects", "$comment"}, ctx);
  if (!doc.contains("objects") || !doc["objects"].is_array()) ctx.Fail("expected an \"objects\" array");
  const Json& objects = doc["objects"];

  std::vector<std::unique_ptr<GameObject>> owned;
  std::vector<long long> parents;
  struct PendingFields {
    Component* component;
    const Json* fields;
    std::string path;
  };
  // Fields wait here until the last pass. The JSON pointers refer into doc, which outlives this
  // call, and the component pointers stay valid because moving a unique_ptr does not move the
  // object it owns.
  std::vector<PendingFields> pending;
  std::set<long long> ids;

  for (size_t i = 0; i < objects.size(); ++i) {
    const Json& entry = objects[i];
    ctx.Push("objects[" + std::to_string(i) + "]");
    if (!entry.is_object()) ctx.Fail("expected an object");
    CheckKeys(entry,
              {"id", "name", "tag", "layer", "active", "parent", "position", "rotation", "scale", "components",
               "$comment"},
              ctx);
    const long long id = ReadId(entry, ctx, false);
    // Objects and components share one id space: an object with id 5 and a component with id 5 in
    // the same file are a duplicate.
    if (id != 0 && !ids.insert(id).second) ctx.Fail("duplicate id " + std::to_string(id));
    std::string name = "GameObject";
    if (entry.contains("name")) {
      ctx.Push("name");
      ReadJsonValue(entry["name"], name, ctx);
      ctx.Pop();
    }
    auto obj = std::unique_ptr<GameObject>(new GameObject(name));
    if (entry.contains("tag")) {
      ctx.Push("tag");
      ReadJsonValue(entry["tag"], obj->tag_, ctx);
      ctx.Pop();
    }
    if (entry.contains("layer")) {
      ctx.Push("layer");
      const Json& layer = entry["layer"];
      // A layer may be given by name or by index; an index must lie in 0 to Layers::kCount - 1.
      if (layer.is_string()) {
        const int index = Layers::NameToLayer(layer.get<std::string>());
        if (index < 0) ctx.Fail("unknown layer \"" + Printable(layer.get<std::string>(), 64) + "\"");
        obj->layer_ = index;
      } else {
        int index = 0;
        ReadJsonValue(layer, index, ctx);
        if (index < 0 || index >= Layers::kCount) ctx.Fail("layer out of range");
        obj->layer_ = index;
      }
      ctx.Pop();
    }
    if (entry.contains("active")) {
      ctx.Push("active");
      ReadJsonValue(entry["active"], obj->activeSelf_, ctx);
      ctx.Pop();
    }
    // Omitted transform keys leave the object at the origin, unrotated (glm's quaternion
    // constructor takes w first) and at scale 1. The values are local, so they can be set before
    // the parent is known.
    glm::vec3 position(0.0f), scale(1.0f);
    glm::quat rotation(1, 0, 0, 0);
    if (entry.contains("position")) {
      ctx.Push("position");
      ReadJsonValue(entry["position"], position, ctx);
      ctx.Pop();
    }
    if (entry.contains("rotation")) {
      ctx.Push("rotation");
      ReadJsonValue(entry["rotation"], rotation, ctx);
      ctx.Pop();
    }
    if (entry.contains("scale")) {
      ctx.Push("scale");
      ReadJsonValue(entry["scale"], scale, ctx);
      ctx.Pop();
    }
    obj->transform_.SetLocalPosition(position);
    obj->transform_.SetLocalRotation(rotation);
    obj->transform_.SetLocalScale(scale);
    // Only the number is kept for now, because a parent may appear later in the file than its
    // child. 0 means a root.
    long long parent = 0;
    if (entry.contains("parent")) {
      ctx.Push("parent");
      ReadJsonValue(entry["parent"], parent, ctx);
      ctx.Pop();
    }
    if (entry.contains("components")) {
      const Json& components = entry["components"];
      if (!components.is_array()) {
        ctx.Push("components");
        ctx.Fail("expected an array");
      }
      for (size_t j = 0; j < components.size(); ++j) {
        const Json& ce = components[j];
        ctx.Push("components[" + std::to_string(j) + "]");
        if (!ce.is_object()) ctx.Fail("expected an object");
        CheckKeys(ce, {"type", "id", "enabled", "fields", "$comment"}, ctx);
        if (!ce.contains("type") || !ce["type"].is_string()) ctx.Fail("missing \"type\"");
        const std::string typeName = ce["type"].get<std::string>();
        std::unique_ptr<Component> component;
        // An unknown type name surfaces as a TypeError; passing it through Fail adds the place in
        // the file where the component stands.
        try {
          component = TypeRegistry::CreateAs<Component>(typeName);
        } catch (const TypeError& e) {
          ctx.Fail(e.what());
        }
        const long long cid = ReadId(ce, ctx, false);
        if (cid != 0 && !ids.insert(cid).second) ctx.Fail("duplicate id " + std::to_string(cid));
        if (ce.contains("enabled")) {
          ctx.Push("enabled");
          ReadJsonValue(ce["enabled"], component->enabled_, ctx);
          ctx.Pop();
        }
        // Owner, mask and enabled state are in place before any field is applied and before any
        // callback runs.
        component->owner_ = obj.get();
        component->mask_ = ComponentMaskFor(typeid(*component));
        if (cid != 0) ctx.components[cid] = component.get();
        // The path is captured now because the context's path will have been popped by the time
        // the fields are read.
        if (ce.contains("fields")) pending.push_back({component.get(), &ce["fields"], ctx.Path() + ".fields"});
        obj->components_.push_back(std::move(component));
        ctx.Pop();
      }
    }
    if (id != 0) ctx.objects[id] = obj.get();
    parents.push_back(parent);
    owned.push_back(std::move(obj));
    ctx.Pop();
  }

  // Parent links, checked for missing parents and cycles.
  std::unordered_map<const GameObject*, size_t> indexOf;
  for (size_t i = 0; i < owned.size(); ++i) indexOf[owned[i].get()] = i;
  for (size_t i = 0; i < owned.size(); ++i) {
    if (parents[i] == 0) continue;
    ctx.Push("objects[" + std::to_string(i) + "].parent");
    GameObject* parent = ctx.FindObject(parents[i]);
    if (parent == nullptr) ctx.Fail("no object with id " + std::to_string(parents[i]));
    size_t cur = i;
    // Walks up the ancestors of object i. Without a cycle the walk ends at a root in fewer steps
    // than there are objects. With two objects that are each other's parent, steps 0, 1 and 2 go
    // round and step 3 exceeds the size of 2, which reports the cycle. This must precede the
    // linking below, where a cycle would make objects own each other and leave no root.
    for (size_t steps = 0; parents[cur] != 0; ++steps) {
      if (steps > owned.size()) ctx.Fail("parent cycle");
      cur = indexOf.at(ctx.FindObject(parents[cur]));
      // An ancestor names a missing parent. Stopping here avoids a failed indexOf lookup and
      // leaves the error to that ancestor's own turn, so the message points at the entry that is
      // wrong.
      if (parents[cur] != 0 && ctx.FindObject(parents[cur]) == nullptr) break;
    }
    ctx.Pop();
  }
  Built built;
  // The raw pointers are recorded before ownership moves, since the next loop empties entries of
  // owned.
  for (auto& obj : owned) built.fileOrder.push_back(obj.get());
  for (size_t i = 0; i < owned.size(); ++i) {
    GameObject* obj = built.fileOrder[i];
    if (parents[i] == 0) continue;
    GameObject* parent = ctx.FindObject(parents[i]);
    obj->parent_ = parent;
    // Going through the file in order keeps siblings in file order under their parent.
    parent->children_.push_back(std::move(owned[i]));
  }
  for (auto& obj : owned) {
    // Children were moved out and left null, so what remains are the roots.
    if (obj) built.roots.push_back(std::move(obj));
  }

  // Fields last, so references to any object of the file resolve.
  for (const auto& p : pending) {
    LoadContext& base = ctx;
    const TypeInfo* info = p.component->Type();
    base.Push(p.path);
    if (info == nullptr) ctx.Fail("component type is not registered");
    info->applyFields(*p.component, *p.fields, ctx);
    base.Pop();
  }
  return built;
}

// Takes Built by value because ownership of the roots passes on to the scene or parent; callers
// must move it in.
std::vector<GameObject*> SceneFile::Attach(Built built, Scene& scene, GameObject* parent) {
  std::vector<GameObject*> roots;
  for (auto& root : built.roots) {
    GameObject* raw = root.get();
    roots.push_back(raw);
    if (parent != nullptr) {
      raw->parent_ = parent;
      parent->children_.push_back(std::move(root));
    } else {
      scene.roots_.push_back(std::move(root));
    }
  }
  // With a parent, the parent's scene is used and the scene argument plays no part. The pointers
  // are set on the whole tree before activation, so a callback that reaches another object of the
  // file finds it attached.
  for (GameObject* obj : built.fileOrder) obj->scene_ = parent != nullptr ? parent->scene_ : &scene;
  Lifecycle::ActivateInFileOrder(built.fileOrder);
  return roots;
}

// Keeps no template between calls, unlike Resources: the document is requested through ReadJson
// each time.
GameObject* InstantiateTemplate(const std::string& name, GameObject* parent) {
  const std::string relative = "templates/" + name;
  SceneFile::Built built = SceneFile::Build(Assets::ReadJson(relative), Assets::DisplayName(relative));
  // Build accepts an empty "objects" array, and front() on an empty list would be undefined, so
  // that case is refused here.
  if (built.roots.empty()) throw LoadError(Assets::DisplayName(relative) + ": the template has no objects");
  Scene& scene = parent != nullptr && parent->GetScene() != nullptr ? *parent->GetScene() : SceneManager::Active();
  auto roots = SceneFile::Attach(std::move(built), scene, parent);
  return roots.front();
}

}  // namespace engine
