// A scene object: name, tag, layer, active flag, a Transform, ordered components and children.
// Objects belong to a scene; a root object is owned by its scene, a child by its parent.
// Create objects with GameObject::Create (into the active scene) or by loading a scene or a
// template; destroy them with Destroy (deferred to the end of the frame).
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  // Creates an active root object in the given scene (the active scene when null).
  static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);
  // Creates an object under a parent (local placement at the origin).
  static GameObject* CreateChild(GameObject& parent, std::string name = "GameObject");

  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  // Applies at once to physics filtering and queries (through the layer-changed hook).
  void SetLayer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Activating runs OnCreated (first time) and OnEnabled of the subtree's components in order,
  // parents before children; deactivating runs OnDisabled and stops the subtree's routines.
  void SetActive(bool active);

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  Scene* GetScene() const { return scene_; }
  GameObject* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
  // Reparents; worldPositionStays keeps the world placement. nullptr makes it a root of its scene.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  bool IsDestroyPending() const { return destroyPending_; }

  // Adds a component; on an active object OnCreated and OnEnabled run before this returns.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component), Component::MaskOf<T>());
    return raw;
  }
  // Adds a component created elsewhere (by type name); its callback mask comes from registration.
  Component* AddComponent(std::unique_ptr<Component> component);

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // The first component that is a T (subclasses and interfaces included), or nullptr.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && !c->destroyPending_) return typed;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && !c->destroyPending_) out.push_back(typed);
    }
    return out;
  }
  // This object first, then its descendants depth-first in sibling order. Inactive objects are
  // skipped unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_) {
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
      if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  // Search every loaded scene (in load order, roots in order, depth-first): the first active
  // object with this tag / all of them, in that stable order.
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindAllWithTag(std::string_view tag);
  // The first active object with this name.
  static GameObject* Find(std::string_view name);

 private:
  friend class Scene;
  friend class SceneManager;
  friend class Lifecycle;
  friend class Transform;
  friend class SceneFile;
  explicit GameObject(std::string name);

  void Attach(std::unique_ptr<Component> component, uint32_t mask);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* c : GetComponents<T>()) out.push_back(c);
    for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

// Deferred destruction: the object (with its subtree) or component gets no further callbacks this
// frame; at the end of the frame its components get OnDisabled (if live) and OnDestroyed, and then
// it is freed. Destroying twice is harmless.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Immediate destruction, for engine internals (scene unload) and tests.
void DestroyImmediate(GameObject* object);

// The first component of type T in all loaded scenes (subclasses included), or nullptr.
template <class T>
T* FindFirstObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

// Keeps an object (a root) across scene unloads: moves it to the "DontDestroyOnLoad" scene.
void KeepAcrossLoads(GameObject& object);

// Called when an object's layer changes (physics keeps its filters in step).
void SetLayerChangedHook(void (*hook)(GameObject&));

template <class T>
T* FieldCodec<Ref<T>>::ResolveComponentOrObject(const LoadContext& ctx, long long id) {
  if (Component* c = FindComponentInContext(ctx, id)) return dynamic_cast<T*>(c);
  if (GameObject* o = FindObjectInContext(ctx, id)) return o->GetComponent<T>();
  return nullptr;
}

}  // namespace engine

#include "engine/core/SceneManager.h"

namespace engine {

template <class T>
T* FindFirstObjectOfType(bool includeInactive) {
  for (Scene* scene : SceneManager::LoadedScenes()) {
    for (GameObject* root : scene->Roots()) {
      if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (Scene* scene : SceneManager::LoadedScenes()) {
    for (GameObject* root : scene->Roots()) {
      for (T* found : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(found);
    }
  }
  return out;
}

}  // namespace engine
