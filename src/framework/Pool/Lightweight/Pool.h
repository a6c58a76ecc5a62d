// The lightweight pool: one scene component that keeps, per key, a queue of idle objects, either
// scene components (made from the template at the key's resource path) or plain objects (made
// with their parameterless constructor). Never created on demand: Instance finds the Pool in the
// loaded scenes. Main thread only, except that Instance's look-up is serialised.
#pragma once
#include <deque>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/assets/SceneFile.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/Pool/Lightweight/IPoolable.h"

namespace vantry::Commons::Pool::Lightweight {

class Pool : public engine::Component {
 public:
  // The first active Pool in the loaded scenes, its LevelDestroyed subscribed to
  // LevelEvents::OnLevelDestroyed. Throws std::invalid_argument when no scene has one.
  static Pool& Instance();

  // An idle T of this key, or a new one from the template at resource path `key` (Initialize is
  // called on a new one); PrepareForUse in both cases. Entries whose object is gone are skipped.
  // Throws std::bad_cast when the queued object is another type, LoadError for a bad template,
  // std::invalid_argument when the template has no T.
  template <class T>
  T* GetBehaviourItem(const std::string& key);
  // An idle T of this key, or a new one made with T's parameterless constructor (no Initialize);
  // PrepareForUse when T is poolable.
  template <class T>
  std::shared_ptr<T> GetItem(const std::string& key);
  // Puts an object into the queue of its key (after PrepareForPool); one that is not poolable is
  // ignored.
  void AddToPool(engine::Component* obj);
  void AddToPool(std::shared_ptr<IPoolable> obj);
  // Drops the key's queue; its objects are not destroyed.
  void InvalidatePool(const std::string& key);
  // Drops the queues of poolsToBeDestroyedWithLevel, in order.
  void LevelDestroyed(int level);

  bool HasQueue(const std::string& key) const { return pool.count(key) != 0; }
  size_t QueuedCount(const std::string& key) const;

  void OnDestroyed() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("poolsToBeDestroyedWithLevel", &Pool::poolsToBeDestroyedWithLevel);
  }

  std::vector<std::string> poolsToBeDestroyedWithLevel;

 private:
  // A queued object: a scene component by handle, or a shared plain object.
  struct Entry {
    engine::Ref<engine::Component> component;
    std::shared_ptr<IPoolable> plain;
  };
  using Queue = std::deque<Entry>;

  Queue& QueueFor(const std::string& key) { return pool[key]; }
  // The next live entry of the queue, or nullptr when it is empty (dead entries are dropped).
  static Entry* FrontAlive(Queue& queue);

  std::unordered_map<std::string, Queue> pool;

  static inline engine::Ref<Pool> instance;
  static inline std::mutex SyncLock;
};

template <class T>
T* Pool::GetBehaviourItem(const std::string& key) {
  static_assert(std::is_base_of_v<engine::Component, T> && std::is_base_of_v<IPoolable, T>);
  Queue& queue = QueueFor(key);
  T* item = nullptr;
  if (Entry* entry = FrontAlive(queue)) {
    item = dynamic_cast<T*>(entry->component.Get());
    if (item == nullptr) throw std::bad_cast();
    queue.pop_front();
  } else {
    engine::GameObject* object = engine::InstantiateTemplate(key);
    item = object->GetComponent<T>();
    if (item == nullptr) {
      engine::DestroyImmediate(object);
      throw std::invalid_argument("[Pool] the template '" + key + "' has no " +
                                  engine::TypeRegistry::DemangledName<T>() + " component");
    }
    item->Initialize();
  }
  item->PrepareForUse();
  return item;
}

template <class T>
std::shared_ptr<T> Pool::GetItem(const std::string& key) {
  Queue& queue = QueueFor(key);
  std::shared_ptr<T> item;
  if (Entry* entry = FrontAlive(queue)) {
    item = std::dynamic_pointer_cast<T>(entry->plain);
    if (!item) throw std::bad_cast();
    queue.pop_front();
  } else {
    item = std::make_shared<T>();
  }
  if constexpr (std::is_base_of_v<IPoolable, T>) item->PrepareForUse();
  return item;
}

}  // namespace vantry::Commons::Pool::Lightweight
