// The map from registry id to settings object that the initializer hands to the registry.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>

#include "framework/Data/ISystemParameters.h"

namespace vantry::Commons::Init {

class SystemParameterMap {
 public:
  // Plain add: an id already present is an argument error naming it.
  void Add(int32_t id, Data::ISystemParameters* parameters);
  // Set by key (replaces).
  void Set(int32_t id, Data::ISystemParameters* parameters) { entries[id] = parameters; }
  // A missing id is the key-not-found error naming it.
  Data::ISystemParameters* operator[](int32_t id) const;
  bool Contains(int32_t id) const { return entries.count(id) != 0; }
  size_t Count() const { return entries.size(); }

 private:
  std::map<int32_t, Data::ISystemParameters*> entries;
};

}  // namespace vantry::Commons::Init
