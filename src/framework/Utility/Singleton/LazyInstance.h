// The storage and creation behind the plain lazy singletons: the first reader creates and
// initialises T under the given lock; later readers take the published object without locking.
// T is published only once its initialisation has succeeded, so a failed one is tried again by
// the next reader instead of leaving a half-made singleton behind.
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace vantry::Commons::Utility::Singleton {

template <class T>
class LazyInstance {
 public:
  LazyInstance() = delete;

  // initialize(T&) runs once, under `lock`, before anyone else can see the object. It must not
  // read this same instance again (that is reported as a std::logic_error).
  template <class Initialize>
  static T& Get(std::mutex& lock, Initialize&& initialize) {
    if (T* ready = instance.load(std::memory_order_acquire)) {
      return *ready;
    }
    if (creating) {
      throw std::logic_error("A singleton read its own instance while it was being created");
    }
    std::lock_guard guard(lock);
    if (T* ready = instance.load(std::memory_order_relaxed)) {
      return *ready;
    }
    creating = true;
    struct Done {
      ~Done() { creating = false; }
    } done;
    auto created = std::make_unique<T>();
    initialize(*created);
    owner = std::move(created);
    instance.store(owner.get(), std::memory_order_release);
    return *owner;
  }

  // Destroys the instance so the next read creates a new one. Tests only; no reader may hold it.
  static void Reset() {
    instance.store(nullptr, std::memory_order_release);
    owner.reset();
  }

 private:
  static inline std::atomic<T*> instance{nullptr};
  static inline std::unique_ptr<T> owner;
  static inline thread_local bool creating = false;
};

}  // namespace vantry::Commons::Utility::Singleton
