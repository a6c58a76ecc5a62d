/*
 * ApplyFields looks up each JSON key in a field table and runs its setter, which converts the
 * value through a codec and may come back here for a nested record. The context carries the path
 * pushed on the way down, so Fail can name the field at any depth. Failing throws, so fields set
 * before the bad one keep their new values.
 */
#include "engine/reflect/Fields.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/platform/MessageText.h"
#include "engine/reflect/FieldCodecs.h"

namespace engine {

void LoadContext::Fail(std::string_view what) const {
  std::string message = file_;
  const std::string path = Path();
  if (!path.empty()) message += ": field '" + Printable(path, 160) + "'";
  message += ": ";
  message += what;
  throw LoadError(message);
}

std::string LoadContext::Path() const {
  std::string out;
  for (const auto& part : path_) {
    // Index parts join without a dot: "speeds", "[2]", "max" give "speeds[2].max".
    if (!out.empty() && part.front() != '[') out += '.';
    out += part;
  }
  return out;
}

const FieldInfo* FindField(const FieldList& fields, std::string_view name) {
  for (const auto& field : fields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

void ApplyFields(const FieldList& fields, void* obj, const Json& object, LoadContext& ctx) {
  if (!object.is_object()) ctx.Fail(std::string("expected an object of fields, got ") + JsonTypeName(object));
  // Setters run in the file's key order, not the table's; fields without a key are left untouched.
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (!it.key().empty() && it.key().front() == '$') continue;
    ctx.Push(it.key());
    const FieldInfo* field = FindField(fields, it.key());
    // Fail throws, so field is never null below.
    if (field == nullptr) ctx.Fail("unknown field");
    field->set(obj, it.value(), ctx);
    ctx.Pop();
  }
}

const char* JsonTypeName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    default: return "an unsupported value";
  }
}

void FieldCodec<glm::quat>::Read(const Json& v, glm::quat& out, LoadContext& ctx) {
  // An extra key beside "euler" falls through to the array check and fails.
  if (v.is_object() && v.contains("euler") && v.size() == 1) {
    glm::vec3 euler{};
    ctx.Push("euler");
    ReadJsonValue(v["euler"], euler, ctx);
    ctx.Pop();
    const glm::vec3 r = glm::radians(euler);
    // Z first, then X, then Y (the usual engine convention for Euler angles in degrees).
    out = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
          glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return;
  }
  glm::vec4 q{};
  if (!v.is_array() || v.size() != 4) ctx.Fail("expected [x, y, z, w] or {\"euler\": [x, y, z]}");
  ReadJsonValue(v, q, ctx);
  // The file stores w last, but the constructor takes it first. Normalizing turns [0, 0, 0, 2]
  // into a w of 1.
  out = glm::normalize(glm::quat(q.w, q.x, q.y, q.z));
}

}  // namespace engine
