// The bounded pool behind PureObjectPool and SceneObjectPool. E is the element handle (a
// shared_ptr for plain objects, an engine::Ref for scene components): idle elements wait in a
// fixed ring buffer, handed-out ones in an in-use list; at most maxCapacity are alive, and while
// more than max are idle Refresh destroys the oldest at the pace of the back-off predicate.
// An element whose object was destroyed from outside counts as gone: it is dropped, never handed
// out or called. Main thread only.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

#include "framework/Pool/Extendable/IPoolable.h"
#include "framework/Pool/Extendable/PoolBackoffEngine.h"
#include "framework/Pool/Extendable/PoolExceptions.h"
#include "framework/Pool/Extendable/PoolParameters.h"
#include "framework/Pool/Extendable/PoolQueue.h"

namespace vantry::Commons::Pool::Extendable {

// Hash of an element handle; never touches the element (which may be gone).
template <class E>
struct PoolElementHash {
  size_t operator()(const E& e) const { return std::hash<E>{}(e); }
};

template <class E>
class PoolBase {
 public:
  PoolBase(const PoolParameters& parameters_, BackOffPredicateType backOffPredicate)
      : parameters(parameters_),
        hasBeenSetup(parameters_.maxCapacity >= parameters_.max && parameters_.max >= parameters_.min &&
                     parameters_.max > 0),
        queue(parameters_.maxCapacity),
        backoffEngine(std::move(backOffPredicate), [this] { DestroyOneOverMax(); }) {
    activeObjects.reserve(parameters_.max);
  }
  virtual ~PoolBase() = default;
  PoolBase(const PoolBase&) = delete;
  PoolBase& operator=(const PoolBase&) = delete;

  // Pre-fills min idle elements. Throws PoolNotReadyException unless maxCapacity >= max >= min
  // and max > 0.
  virtual void BufferElements() {
    if (!hasBeenSetup) throw PoolNotReadyException();
    for (uint32_t i = 0; i < parameters.min; ++i) {
      const E e = CreateNew();
      if (IPoolable* p = Resolve(e)) {
        p->InitElement();
        p->SleepElement();
      }
    }
  }

  // Recycles every in-use element (last handed out first), then destroys every element.
  virtual void ClearElements() {
    for (size_t i = activeObjects.size(); i-- > 0;) Recycle(E(activeObjects[i]));
    activeObjects.clear();
    while (!queue.IsEmpty()) queue.Dequeue();
    std::vector<E> copy = order;
    poolObjects.clear();
    order.clear();
    for (size_t i = copy.size(); i-- > 0;) Destroy(copy[i]);
  }

  // Takes an in-use element back (reset, then put to sleep). Anything else changes nothing.
  virtual void Recycle(const E& e) {
    if (poolObjects.count(e) == 0) return;
    const auto it = std::find(activeObjects.begin(), activeObjects.end(), e);
    if (it == activeObjects.end()) return;
    activeObjects.erase(it);
    IPoolable* p = Resolve(e);
    if (p == nullptr) {
      Forget(e);
      return;
    }
    p->ResetElement();
    p->SleepElement();
    queue.Enqueue(e);
    OnRecycled(e);
    isOverMax = queue.Count() > parameters.max;
  }

  // Once per frame by the owner: shrinks towards max idle elements while over it.
  virtual void Refresh(float deltaTime) {
    if (isOverMax) backoffEngine.Run(deltaTime);
  }

  // The oldest idle element, or a new one when none is idle. Throws PoolOvercapacityException
  // when maxCapacity elements are alive and none is idle.
  virtual E Next() {
    E e;
    for (;;) {
      if (queue.IsEmpty()) {
        if (Total() == parameters.maxCapacity) throw PoolOvercapacityException();
        CreateNew();
      }
      e = queue.Dequeue();
      if (Resolve(e) != nullptr) break;
      Forget(e);  // destroyed from outside while idle
    }
    backoffEngine.Reset();
    if (parameters.willWakeUpNextElement) Resolve(e)->WakeElement();
    activeObjects.push_back(e);
    return e;
  }

  uint32_t Total() const { return static_cast<uint32_t>(poolObjects.size()); }
  uint32_t Available() const { return queue.Count(); }
  uint32_t InUse() const { return Total() - Available(); }
  const PoolParameters& Parameters() const { return parameters; }

 protected:
  // Makes an element, registers it (AddElement) and enqueues it as idle.
  virtual E CreateNew() = 0;
  // Ends an element: unregisters it (RemoveElement) and frees it.
  virtual void Destroy(const E& e) = 0;
  // The element's callbacks, or nullptr once its object is gone.
  virtual IPoolable* Resolve(const E& e) const = 0;
  // After an element went back to the idle queue, before the over-max test.
  virtual void OnRecycled(const E& /*e*/) {}

  void AddElement(const E& e) {
    if (poolObjects.insert(e).second) order.push_back(e);
  }
  void RemoveElement(const E& e) {
    if (poolObjects.erase(e) == 0) return;
    order.erase(std::remove(order.begin(), order.end(), e), order.end());
  }
  void EnqueueIdle(const E& e) { queue.Enqueue(e); }

 private:
  // An element found gone: out of the books without any call on it.
  void Forget(const E& e) { Destroy(e); }

  void DestroyOneOverMax() {
    if (queue.Count() > parameters.max) Destroy(queue.Dequeue());
    isOverMax = queue.Count() > parameters.max;
  }

  PoolParameters parameters;
  bool hasBeenSetup;
  PoolQueue<E> queue;
  std::unordered_set<E, PoolElementHash<E>> poolObjects;
  std::vector<E> order;  // poolObjects in creation order
  std::vector<E> activeObjects;
  bool isOverMax = false;
  PoolBackoffEngine backoffEngine;
};

}  // namespace vantry::Commons::Pool::Extendable
