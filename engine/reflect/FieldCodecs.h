// JSON -> field conversions for the value types that field tables hold: bool, integers, floats,
// strings, enums (by number, or by name when the enum provides a name table), GLM vectors and
// quaternions, vectors, optionals and nested described records. Object and asset references
// have their codecs next to their types (core/Ref.h, assets/AssetRef.h).
#pragma once
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/platform/MessageText.h"
#include "engine/reflect/Fields.h"

namespace engine {

const char* JsonTypeName(const Json& value);

template <>
struct FieldCodec<bool> {
  static void Read(const Json& v, bool& out, LoadContext& ctx) {
    if (!v.is_boolean()) ctx.Fail(std::string("expected true or false, got ") + JsonTypeName(v));
    out = v.get<bool>();
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const Json& v, T& out, LoadContext& ctx) {
    if (v.is_number_integer()) {
      if (v.is_number_unsigned()) {
        auto u = v.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(std::numeric_limits<T>::max())) ctx.Fail("integer out of range");
        out = static_cast<T>(u);
        return;
      }
      auto s = v.get<long long>();
      if (s < static_cast<long long>(std::numeric_limits<T>::min()) ||
          (s > 0 && static_cast<unsigned long long>(s) > static_cast<unsigned long long>(std::numeric_limits<T>::max())))
        ctx.Fail("integer out of range");
      out = static_cast<T>(s);
      return;
    }
    ctx.Fail(std::string("expected an integer, got ") + JsonTypeName(v));
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const Json& v, T& out, LoadContext& ctx) {
    if (!v.is_number()) ctx.Fail(std::string("expected a number, got ") + JsonTypeName(v));
    const double read = v.get<double>();
    // Converting a double beyond the type's range is undefined.
    if (!(std::abs(read) <= static_cast<double>(std::numeric_limits<T>::max()))) ctx.Fail("number out of range");
    out = static_cast<T>(read);
  }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const Json& v, std::string& out, LoadContext& ctx) {
    if (!v.is_string()) ctx.Fail(std::string("expected a string, got ") + JsonTypeName(v));
    out = v.get<std::string>();
  }
};

// An enum may list its names with a free function found by lookup in its namespace:
//   inline std::span<const engine::EnumName<Kind>> EnumNames(Kind) { static const ... }
template <class E>
struct EnumName {
  E value;
  const char* name;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) { EnumNames(e); };

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const Json& v, E& out, LoadContext& ctx) {
    using U = std::underlying_type_t<E>;
    if (v.is_number_integer()) {
      U raw{};
      FieldCodec<U>::Read(v, raw, ctx);
      out = static_cast<E>(raw);
      return;
    }
    if constexpr (NamedEnum<E>) {
      if (v.is_string()) {
        const auto text = v.get<std::string>();
        for (const auto& entry : EnumNames(E{})) {
          if (text == entry.name) {
            out = entry.value;
            return;
          }
        }
        ctx.Fail("unknown value \"" + Printable(text, 64) + "\"");
      }
    }
    ctx.Fail(std::string("expected an enum value, got ") + JsonTypeName(v));
  }
};

template <int N, class T, glm::qualifier Q>
struct FieldCodec<glm::vec<N, T, Q>> {
  static void Read(const Json& v, glm::vec<N, T, Q>& out, LoadContext& ctx) {
    if (!v.is_array() || v.size() != static_cast<size_t>(N))
      ctx.Fail("expected an array of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) {
      if (!v[i].is_number()) ctx.Fail("expected an array of " + std::to_string(N) + " numbers");
      out[i] = static_cast<T>(v[i].get<double>());
    }
  }
};

// Quaternions: [x, y, z, w], or {"euler": [x, y, z]} in degrees (applied Z, then X, then Y).
template <>
struct FieldCodec<glm::quat> {
  static void Read(const Json& v, glm::quat& out, LoadContext& ctx);
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const Json& v, std::vector<T>& out, LoadContext& ctx) {
    if (!v.is_array()) ctx.Fail(std::string("expected an array, got ") + JsonTypeName(v));
    std::vector<T> result;
    result.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      ctx.Push("[" + std::to_string(i) + "]");
      T item{};
      ReadJsonValue(v[i], item, ctx);
      result.push_back(std::move(item));
      ctx.Pop();
    }
    out = std::move(result);
  }
};

template <class T>
struct FieldCodec<std::optional<T>> {
  static void Read(const Json& v, std::optional<T>& out, LoadContext& ctx) {
    if (v.is_null()) {
      out.reset();
      return;
    }
    T value{};
    ReadJsonValue(v, value, ctx);
    out = std::move(value);
  }
};

// A nested record with a field table: a JSON object of its fields.
template <class T>
struct FieldCodec<T, std::enable_if_t<Describable<T> && std::is_class_v<T>>> {
  static void Read(const Json& v, T& out, LoadContext& ctx) {
    if (!v.is_object()) ctx.Fail(std::string("expected an object, got ") + JsonTypeName(v));
    ApplyFieldsTo(out, v, ctx);
  }
};

// Reads a field by name, for code that reads fields by reflection. Returns false when the class
// has no such field or its type is not V.
template <class V, class T>
bool TryReadField(const T& obj, std::string_view name, V& out) {
  const FieldInfo* field = FindField(FieldTableOf<T>(), name);
  if (field == nullptr || field->type != std::type_index(typeid(V))) return false;
  out = *static_cast<const V*>(field->address(&obj));
  return true;
}

}  // namespace engine
