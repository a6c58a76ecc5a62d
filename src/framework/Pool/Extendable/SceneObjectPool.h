// An extendable pool of template instances (assets/templates/<name>.json) with a pooled
// component T. Elements are held by handle: one destroyed from outside (its scene unloaded) is
// dropped by the pool instead of wedging it. Idle elements can be kept under a root object.
#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/assets/Assets.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/Pool/Extendable/PoolBase.h"
#include "framework/Pool/Extendable/PoolableSceneObjectBehaviourBase.h"

namespace vantry::Commons::Pool::Extendable {

template <class T>
struct PoolElementHash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& e) const { return std::hash<int32_t>{}(e.Id()); }
};

// A positive id per pool for its template (templates are files here, not objects).
int32_t NextTemplateInstanceId();

template <class T>
class SceneObjectPool final : public PoolBase<engine::Ref<T>> {
  static_assert(std::is_base_of_v<PoolableSceneObjectBehaviourBase, T>);

 public:
  using Element = engine::Ref<T>;
  using SelfRecycleCallback = PoolableSceneObjectBehaviourBase::SelfRecycleCallback;

  // Throws std::invalid_argument for an empty template name, LoadError for a missing or bad
  // template file, PoolMismatchException when the template's first object has no T.
  SceneObjectPool(std::string templateName, const PoolParameters& parameters, bool isRootKeepingUnderTransform_,
                  BackOffPredicateType backOffPredicate = nullptr, SelfRecycleCallback selfRecycleCallback_ = nullptr)
      : PoolBase<Element>(parameters, std::move(backOffPredicate)) {
    if (templateName.empty())
      throw std::invalid_argument("SceneObjectPool<" + TypeName() + ">: its template is null");
    selfRecycleCallback = std::move(selfRecycleCallback_);
    templateName_ = std::move(templateName);
    isRootKeepingUnderTransform = isRootKeepingUnderTransform_;
    templateInstanceID = NextTemplateInstanceId();
    const std::string relative = "templates/" + templateName_;
    engine::SceneFile::Built built =
        engine::SceneFile::Build(engine::Assets::ReadJson(relative), engine::Assets::DisplayName(relative));
    if (built.roots.empty() || built.roots.front()->template GetComponent<T>() == nullptr)
      throw PoolMismatchException("Template " + templateName_ + " lacks a pooled component of type " + TypeName());
    if (isRootKeepingUnderTransform) root.Reset(engine::GameObject::Create(templateName_));
  }

  // Recycles the element on this scene object; an object the pool does not hold is ignored.
  void Recycle(engine::GameObject* sceneObject) {
    if (sceneObject == nullptr) return;
    const auto it = instanceIDToPoolable.find(sceneObject->InstanceId());
    if (it != instanceIDToPoolable.end()) Recycle(it->second);
  }
  using PoolBase<Element>::Recycle;

  // Moves the pool's own root under `parent`, or takes `parent` as the root when the pool has none.
  void SetCustomRoot(engine::GameObject& parent) {
    if (engine::GameObject* own = root.Get()) {
      own->SetParent(&parent, true);
    } else {
      root.Reset(&parent);
    }
    isRootKeepingUnderTransform = true;
  }

  engine::GameObject* Root() const { return root.Get(); }
  int32_t TemplateInstanceID() const { return templateInstanceID; }

 protected:
  Element CreateNew() override {
    engine::GameObject* object = engine::InstantiateTemplate(templateName_);
    T* element = object->GetComponent<T>();
    if (element == nullptr) {
      engine::DestroyImmediate(object);
      throw PoolMismatchException("Template " + templateName_ + " lacks a pooled component of type " + TypeName());
    }
    if (selfRecycleCallback) element->SetSelfRecycler(selfRecycleCallback, templateInstanceID);
    element->InitElement();
    const Element handle(element);
    instanceIDToPoolable[object->InstanceId()] = handle;
    this->AddElement(handle);
    this->EnqueueIdle(handle);
    if (engine::GameObject* parent = KeepingRoot()) object->SetParent(parent, false);
    return handle;
  }

  void OnRecycled(const Element& e) override {
    engine::GameObject* parent = KeepingRoot();
    if (T* element = e.Get(); element != nullptr && parent != nullptr) element->GetGameObject().SetParent(parent, true);
  }

  void Destroy(const Element& e) override {
    this->RemoveElement(e);
    for (auto it = instanceIDToPoolable.begin(); it != instanceIDToPoolable.end(); ++it) {
      if (it->second == e) {
        instanceIDToPoolable.erase(it);
        break;
      }
    }
    if (T* element = e.Get()) engine::Destroy(&element->GetGameObject());
  }

  IPoolable* Resolve(const Element& e) const override {
    T* element = e.Get();
    if (element == nullptr || element->GetGameObject().IsDestroyPending()) return nullptr;
    return element;
  }

 private:
  static std::string TypeName() { return engine::TypeRegistry::DemangledName<T>(); }
  engine::GameObject* KeepingRoot() const { return isRootKeepingUnderTransform ? root.Get() : nullptr; }

  std::unordered_map<int32_t, Element> instanceIDToPoolable;
  std::string templateName_;
  int32_t templateInstanceID = 0;
  engine::Ref<engine::GameObject> root;
  bool isRootKeepingUnderTransform = false;
  SelfRecycleCallback selfRecycleCallback;
};

}  // namespace vantry::Commons::Pool::Extendable
