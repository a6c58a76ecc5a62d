/*
 * Reads an object's reflected fields of a chosen access level into variant values, and turns such
 * values into text and type names. Collect walks the type's field list and lets TryBox match each
 * field against the supported types. An object without type information or fields gives an empty
 * list.
 */
#include "framework/Utility/FieldValue.h"

#include <charconv>
#include <typeindex>

#include "engine/reflect/TypeRegistry.h"

namespace vantry::Commons::Utility {

namespace {

template <class V>
bool TryBox(const engine::FieldInfo& field, const void* self, FieldValue::Value& out) {
  // The cast below is valid only for an exact type match, so other types are refused here.
  if (field.type != std::type_index(typeid(V))) return false;
  out = *static_cast<const V*>(field.address(self));
  return true;
}

std::string FloatText(float value) {
  char buffer[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same float, such
  // as 0.1.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::vector<std::pair<std::string, FieldValue::Value>> FieldValue::Collect(const engine::Reflected& obj,
                                                                           engine::FieldAccess access) {
  std::vector<std::pair<std::string, Value>> out;
  const engine::TypeInfo* info = obj.Type();
  if (info == nullptr || info->fields == nullptr) return out;
  const void* self = info->asSelf(obj);
  if (self == nullptr) return out;
  for (const engine::FieldInfo& field : *info->fields) {
    if (field.access != access) continue;
    Value value;
    // Stops at the first type that matches; a field matching none is left out of the result.
    if (TryBox<bool>(field, self, value) || TryBox<int>(field, self, value) || TryBox<float>(field, self, value) ||
        TryBox<std::string>(field, self, value) || TryBox<glm::vec3>(field, self, value)) {
      out.emplace_back(field.name, std::move(value));
    }
  }
  return out;
}

std::string FieldValue::ToText(const Value& value) {
  struct Visitor {
    // Without this overload a bool would promote to int and print as 1 or 0.
    std::string operator()(bool v) const { return v ? "True" : "False"; }
    std::string operator()(int v) const { return std::to_string(v); }
    std::string operator()(float v) const { return FloatText(v); }
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(const glm::vec3& v) const {
      return "(" + FloatText(v.x) + ", " + FloatText(v.y) + ", " + FloatText(v.z) + ")";
    }
  };
  return std::visit(Visitor{}, value);
}

const char* FieldValue::TypeName(const Value& value) {
  // Indexed by the variant's index, so the order must follow the alternatives of Value.
  static const char* const names[] = {"bool", "int", "float", "text", "vector3"};
  return names[value.index()];
}

}  // namespace vantry::Commons::Utility
