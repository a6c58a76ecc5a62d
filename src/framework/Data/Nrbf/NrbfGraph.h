// An object graph as read from an MS-NRBF stream, before it is mapped to the store's records:
// every object by its id, member and element values as primitives, nulls or references.
// Only the reader builds it, and only from class names it allows.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/Data/Nrbf/NrbfFormat.h"

namespace vantry::Commons::Data::Nrbf {

struct NrbfValue {
  enum class Kind : uint8_t { Null, Primitive, Reference };
  Kind kind = Kind::Null;
  PrimitiveType primitive = PrimitiveType::None;
  uint64_t bits = 0;  // a primitive's little-endian bits, zero-extended
  int32_t id = 0;     // the referenced object, also for records written inline
};

// The member layout of a class record, shared by the records that reuse it (ClassWithId).
struct NrbfClassLayout {
  std::string name;  // bare type name (NrbfTypeNames::Normalize)
  std::vector<std::string> memberNames;
  std::vector<BinaryType> memberTypes;
  std::vector<PrimitiveType> memberPrimitives;  // for Primitive and PrimitiveArray members

  // Index of the member, or -1.
  int Member(std::string_view memberName) const {
    for (size_t i = 0; i < memberNames.size(); ++i) {
      if (memberNames[i] == memberName) return static_cast<int>(i);
    }
    return -1;
  }
};

struct NrbfObject {
  enum class Kind : uint8_t { Class, String, Array };
  Kind kind = Kind::Class;
  int32_t layout = -1;              // Class: index into NrbfGraph::layouts
  std::vector<NrbfValue> values;    // Class: members in layout order; Array: elements
  std::string text;                 // String
};

struct NrbfGraph {
  int32_t rootId = 0;
  std::vector<NrbfClassLayout> layouts;
  std::unordered_map<int32_t, NrbfObject> objects;

  const NrbfObject* Find(int32_t id) const {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : &it->second;
  }
};

}  // namespace vantry::Commons::Data::Nrbf
