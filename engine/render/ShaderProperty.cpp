/*
 * Keeps a two-way table between names and ids, guarded by one mutex.
 */
#include "engine/render/ShaderProperty.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {
struct Table {
  Table() {
    // Same order as the fixed ids in the header.
    for (const char* name : {"_Color", "_EmissionColor", "_HeightMin", "_HeightMax", "_Outline", "_OutlineColor",
                             "_BottomColor", "_TopColor", "_HorizonColor", "_GroundColor"}) {
      // The id is the size before the append, so ids and indices into names always agree.
      ids.emplace(name, static_cast<int>(names.size()));
      names.emplace_back(name);
    }
  }
  std::mutex mutex;
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names;
};
// Built on first use, so Id also works during static initialisation.
Table& TheTable() {
  static Table table;
  return table;
}
}  // namespace

int ShaderProperty::Id(std::string_view name) {
  Table& t = TheTable();
  std::lock_guard lock(t.mutex);
  // A known name keeps its id; the first new one gets 10, after the ten fixed names.
  auto [it, added] = t.ids.try_emplace(std::string(name), static_cast<int>(t.names.size()));
  if (added) t.names.emplace_back(name);
  return it->second;
}

std::string ShaderProperty::Name(int id) {
  Table& t = TheTable();
  std::lock_guard lock(t.mutex);
  // Returns a copy, since a later Id call may reallocate the vector once the lock is released.
  return id >= 0 && id < static_cast<int>(t.names.size()) ? t.names[id] : std::string();
}

}  // namespace engine
