/*
 * Keeps settings by id as bare pointers that it does not delete, so each object must outlive its
 * use through the map.
 */
#include "framework/Init/SystemParameterMap.h"

#include <string>

#include "framework/Utility/FrameworkError.h"

namespace vantry::Commons::Init {

using Utility::FrameworkError;

void SystemParameterMap::Add(int32_t id, Data::ISystemParameters* parameters) {
  // emplace leaves an existing entry untouched and reports false, so the first object stays in
  // place after the throw.
  if (!entries.emplace(id, parameters).second) {
    throw FrameworkError(FrameworkError::Kind::Argument,
                         "An item with the same key has already been added. Key: " + std::to_string(id));
  }
}

Data::ISystemParameters* SystemParameterMap::operator[](int32_t id) const {
  const auto it = entries.find(id);
  if (it == entries.end()) {
    throw FrameworkError(FrameworkError::Kind::KeyNotFound,
                         "The given key '" + std::to_string(id) + "' was not present in the dictionary.");
  }
  return it->second;
}

}  // namespace vantry::Commons::Init
