/*
 * Keeps property values in a flat list searched from the front; Set overwrites an id already
 * present, so each id appears at most once.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

void MaterialPropertyBlock::Set(int id, glm::vec4 value) {
  for (Entry& e : entries_)
    if (e.id == id) {
      e.value = value;
      return;
    }
  entries_.push_back({id, value});
}

// The returned pointer holds only until entries_ next grows or is cleared.
const MaterialPropertyBlock::Entry* MaterialPropertyBlock::Find(int id) const {
  for (const Entry& e : entries_)
    if (e.id == id) return &e;
  return nullptr;
}

glm::vec4 MaterialPropertyBlock::GetVector(int id, glm::vec4 fallback) const {
  const Entry* e = Find(id);
  return e ? e->value : fallback;
}

}  // namespace engine
