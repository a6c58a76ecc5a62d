// Per-renderer overrides of material properties: a renderer drawn with a block uses the block's
// value for every property the block holds and the material's for the rest. A block is a plain
// value: a renderer keeps its own copy, so applying one shared block to many renderers in turn
// (write a value, apply, write the next, apply) leaves each with the values it was given.
#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class MaterialPropertyBlock {
 public:
  void SetColor(int id, glm::vec4 value) { Set(id, value); }
  void SetFloat(int id, float value) { Set(id, glm::vec4(value, 0.0f, 0.0f, 0.0f)); }
  void SetVector(int id, glm::vec4 value) { Set(id, value); }

  bool Has(int id) const { return Find(id) != nullptr; }
  // The stored value, or fallback when the block does not hold the property.
  glm::vec4 GetVector(int id, glm::vec4 fallback = glm::vec4(0.0f)) const;
  float GetFloat(int id, float fallback = 0.0f) const { return GetVector(id, glm::vec4(fallback)).x; }
  glm::vec4 GetColor(int id, glm::vec4 fallback = glm::vec4(0.0f)) const { return GetVector(id, fallback); }

  void Clear() { entries_.clear(); }
  bool IsEmpty() const { return entries_.empty(); }

  struct Entry {
    int id;
    glm::vec4 value;
  };
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
  void Set(int id, glm::vec4 value);
  const Entry* Find(int id) const;
};

}  // namespace engine
