// One static property of the registry: owns a system that lives until the process ends. It is
// never freed at exit (the systems' clean-up would run after the engine's own statics are gone);
// tests free it with reset().
#pragma once
#include <memory>

namespace vantry::Commons::Init {

template <class T>
class SystemSlot {
 public:
  constexpr SystemSlot() = default;
  SystemSlot(const SystemSlot&) = delete;
  SystemSlot& operator=(const SystemSlot&) = delete;

  SystemSlot& operator=(std::unique_ptr<T> system) {
    reset();
    ptr = system.release();
    return *this;
  }
  void reset() {
    T* old = ptr;
    ptr = nullptr;
    delete old;
  }

  T* get() const { return ptr; }
  T* operator->() const { return ptr; }
  T& operator*() const { return *ptr; }
  explicit operator bool() const { return ptr != nullptr; }

 private:
  T* ptr = nullptr;
};

}  // namespace vantry::Commons::Init
