// The live components of one kind (enabled, on an active object), kept as a flat list so the
// scene renderer walks them each frame without searching the hierarchy. A component joins in
// OnEnabled and leaves in OnDisabled; order is the order they became live (removal swaps the
// last one in, so the order is stable only between removals).
#pragma once
#include <cstdint>
#include <vector>

namespace engine {

template <class T>
class LiveSet {
 public:
  // slot: the member of the component that remembers its place (-1 when not in the set).
  static void Add(T* item, int32_t& slot) {
    if (slot >= 0) return;
    slot = static_cast<int32_t>(Items().size());
    Items().push_back(item);
    Slots().push_back(&slot);
  }
  static void Remove(int32_t& slot) {
    if (slot < 0) return;
    auto& items = Items();
    auto& slots = Slots();
    const size_t last = items.size() - 1;
    items[slot] = items[last];
    slots[slot] = slots[last];
    *slots[slot] = slot;
    items.pop_back();
    slots.pop_back();
    slot = -1;
  }
  static const std::vector<T*>& All() { return Items(); }

 private:
  // Never destroyed: components still alive at exit (scenes are static too) leave on their own.
  static std::vector<T*>& Items() {
    static auto* items = new std::vector<T*>();
    return *items;
  }
  static std::vector<int32_t*>& Slots() {
    static auto* slots = new std::vector<int32_t*>();
    return *slots;
  }
};

}  // namespace engine
