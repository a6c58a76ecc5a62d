#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

// Slot table: id = index + 1. Freed slots are reused with the next generation, so stale handles
// never resolve to a newer object.
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 0;
};

struct SlotTable {
  std::vector<Slot> slots;
  std::vector<int32_t> freeList;
};

// Never destroyed: objects may outlive other statics at process exit, and their destructors
// still release their slot.
SlotTable& Table() {
  static SlotTable* table = new SlotTable();
  return *table;
}

}  // namespace

Object::Object() {
  SlotTable& t = Table();
  if (!t.freeList.empty()) {
    id_ = t.freeList.back();
    t.freeList.pop_back();
  } else {
    t.slots.emplace_back();
    id_ = static_cast<int32_t>(t.slots.size());
  }
  Slot& slot = t.slots[static_cast<size_t>(id_ - 1)];
  slot.generation += 1;
  slot.object = this;
  generation_ = slot.generation;
}

Object::~Object() {
  SlotTable& t = Table();
  Slot& slot = t.slots[static_cast<size_t>(id_ - 1)];
  slot.object = nullptr;
  t.freeList.push_back(id_);
}

Object* Object::Find(int32_t id, uint32_t generation) {
  SlotTable& t = Table();
  if (id <= 0 || static_cast<size_t>(id) > t.slots.size()) return nullptr;
  const Slot& slot = t.slots[static_cast<size_t>(id - 1)];
  return slot.generation == generation ? slot.object : nullptr;
}

Object* Object::FindById(int32_t id) {
  SlotTable& t = Table();
  if (id <= 0 || static_cast<size_t>(id) > t.slots.size()) return nullptr;
  return t.slots[static_cast<size_t>(id - 1)].object;
}

bool Object::IsLive(const Object* p) {
  if (p == nullptr) return false;
  for (const Slot& slot : Table().slots) {
    if (slot.object == p) return true;
  }
  return false;
}

}  // namespace engine
