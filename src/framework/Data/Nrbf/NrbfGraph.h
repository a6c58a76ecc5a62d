// An object graph as read from an MS-NRBF stream, before it is mapped to the store's records:
// every object with its id, member and element values as primitives, nulls or references.
// Only the reader builds it, and only from class names it allows. Names and texts are views
// into the bytes it was read from, which must outlive it.
#pragma once
#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/Data/Nrbf/NrbfFormat.h"

namespace vantry::Commons::Data::Nrbf {

struct NrbfValue {
  enum class Kind : uint8_t { Null, Primitive, Reference };
  Kind kind = Kind::Null;
  PrimitiveType primitive = PrimitiveType::None;
  int32_t id = 0;     // the referenced object, also for records written inline
  uint64_t bits = 0;  // a primitive's little-endian bits, zero-extended
};

struct NrbfMember {
  std::string_view name;
  BinaryType type = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray members
};

// The member layout of a class record, shared by the records that reuse it (ClassWithId).
struct NrbfClassLayout {
  std::string_view name;  // bare type name, one of NrbfTypeNames' constants
  std::vector<NrbfMember> members;

  // Index of the member, or -1.
  int Member(std::string_view memberName) const {
    for (size_t i = 0; i < members.size(); ++i) {
      if (members[i].name == memberName) return static_cast<int>(i);
    }
    return -1;
  }
};

struct NrbfObject {
  enum class Kind : uint8_t { Class, String, Array };
  Kind kind = Kind::Class;
  int32_t id = 0;
  int32_t layout = -1;     // Class: index into NrbfGraph::layouts
  uint32_t first = 0;      // Class members or Array elements: NrbfGraph::values[first, first + count)
  uint32_t count = 0;
  std::string_view text;   // String
};

struct NrbfGraph {
  int32_t rootId = 0;
  std::vector<NrbfClassLayout> layouts;
  std::vector<NrbfObject> objects;  // in file order
  std::vector<NrbfValue> values;
  // Object index by id: dense from denseBase when the ids are close together (as writers
  // number them), else (id, index) pairs sorted by id.
  int64_t denseBase = 0;
  std::vector<int32_t> dense;  // index into objects, or -1
  std::vector<std::pair<int32_t, uint32_t>> byId;

  // Index into objects, or -1.
  int64_t IndexOf(int32_t id) const {
    if (!dense.empty()) {
      const int64_t slot = int64_t{id} - denseBase;
      return slot < 0 || slot >= static_cast<int64_t>(dense.size()) ? -1 : dense[static_cast<size_t>(slot)];
    }
    auto it = std::lower_bound(byId.begin(), byId.end(), std::pair<int32_t, uint32_t>(id, 0));
    return it != byId.end() && it->first == id ? static_cast<int64_t>(it->second) : -1;
  }
  const NrbfObject* Find(int32_t id) const {
    const int64_t index = IndexOf(id);
    return index < 0 ? nullptr : &objects[static_cast<size_t>(index)];
  }
  std::span<const NrbfValue> Values(const NrbfObject& object) const {
    return std::span(values).subspan(object.first, object.count);
  }
};

}  // namespace vantry::Commons::Data::Nrbf
