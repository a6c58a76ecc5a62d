/*
 * Keeps idle objects in one queue per key and finds the scene's Pool on demand. Objects enter at
 * the back through AddToPool and leave from the front through the header's templates, which rely
 * on FrontAlive to discard dead handles first. The level-destroyed event drops the configured
 * queues.
 */
#include "framework/Pool/Lightweight/Pool.h"

#include "framework/Levels/LevelEvents.h"

namespace vantry::Commons::Pool::Lightweight {

ENGINE_REGISTER_COMPONENT(Pool, "vantry.Commons.Pool.Lightweight.Pool");

Pool& Pool::Instance() {
  if (Pool* alive = instance.Get()) return *alive;
  std::lock_guard<std::mutex> lock(SyncLock);
  // Another thread may have filled the handle while this one waited for the lock; without the
  // second look the handler could be subscribed twice.
  if (Pool* alive = instance.Get()) return *alive;
  Pool* found = engine::FindFirstObjectOfType<Pool>();
  if (found == nullptr) throw std::invalid_argument("[Pool] no active Pool in the loaded scenes");
  Levels::LevelEvents::OnLevelDestroyed.Subscribe<&Pool::LevelDestroyed>(found);
  instance.Reset(found);
  return *found;
}

void Pool::OnDestroyed() { Levels::LevelEvents::OnLevelDestroyed.Unsubscribe<&Pool::LevelDestroyed>(this); }

// The entry stays queued: the caller pops it after its cast succeeds, so a type mismatch leaves it
// in place.
Pool::Entry* Pool::FrontAlive(Queue& queue) {
  while (!queue.empty()) {
    Entry& front = queue.front();
    if (front.plain || front.component.Get() != nullptr) return &front;
    queue.pop_front();  // its object was destroyed while pooled
  }
  return nullptr;
}

// Counts dead handles too, since those are dropped when they reach the front.
size_t Pool::QueuedCount(const std::string& key) const {
  const auto it = pool.find(key);
  return it == pool.end() ? 0 : it->second.size();
}

void Pool::AddToPool(engine::Component* obj) {
  auto* poolable = dynamic_cast<IPoolable*>(obj);
  if (poolable == nullptr) return;
  Queue& queue = QueueFor(poolable->Key());
  poolable->PrepareForPool();
  queue.push_back(Entry{engine::Ref<engine::Component>(obj), nullptr});
}

void Pool::AddToPool(std::shared_ptr<IPoolable> obj) {
  if (!obj) return;
  Queue& queue = QueueFor(obj->Key());
  obj->PrepareForPool();
  queue.push_back(Entry{{}, std::move(obj)});
}

void Pool::InvalidatePool(const std::string& key) { pool.erase(key); }

void Pool::LevelDestroyed(int /*level*/) {
  for (const std::string& key : poolsToBeDestroyedWithLevel) InvalidatePool(key);
}

}  // namespace vantry::Commons::Pool::Lightweight
