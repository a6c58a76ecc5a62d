// A field's value read by name from a described object (A/B parameter sets, level properties):
// the few value types those fields hold, boxed. Also the locale-independent text form of one.
#pragma once
#include <glm/vec3.hpp>
#include <string>
#include <variant>
#include <vector>

#include "engine/reflect/Reflected.h"
#include "engine/reflect/Fields.h"

namespace vantry::Commons::Utility {

class FieldValue {
 public:
  using Value = std::variant<bool, int, float, std::string, glm::vec3>;

  // Every field of obj's registered type with the given access, in declaration order, as
  // (name, value); fields of other types are left out.
  static std::vector<std::pair<std::string, Value>> Collect(const engine::Reflected& obj, engine::FieldAccess access);

  // "True"/"False", plain decimal integers, the shortest round-trip float text, texts as they
  // are, vectors as "(x, y, z)". Never depends on the process locale.
  static std::string ToText(const Value& value);

  // The name of the held type, for conversion errors.
  static const char* TypeName(const Value& value);
};

}  // namespace vantry::Commons::Utility
