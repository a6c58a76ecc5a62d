// Field tables: each class lists its fields once, next to the class, in declaration order:
//
//   template <class F> static void Describe(F& f) {
//     Base::Describe(f);                                  // a base's fields come first
//     f.Field("speed", &Rider::speed);                    // public
//     f.Field("isBonusLevel", &Rider::isBonusLevel, engine::NonPublic);
//   }
//
// Defaults are the member initialisers. The table sets fields from JSON (scene, template and
// settings files: unknown fields, wrong types and missing references are load errors naming the
// file and the field) and reads fields by name (TryReadField).
#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

using Json = nlohmann::ordered_json;

enum FieldAccess { Public, NonPublic };

// A load error: the message names the file and the field path ("speeds[2].max").
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class GameObject;
class Component;

// What a field setter may need besides the JSON value: the file (for messages) and, inside a
// scene or template file, the objects and components the file defines by id.
class LoadContext {
 public:
  explicit LoadContext(std::string file) : file_(std::move(file)) {}
  virtual ~LoadContext() = default;

  const std::string& File() const { return file_; }
  // The object or component with this id in the file being loaded; nullptr when there is none.
  virtual GameObject* FindObject(long long /*id*/) const { return nullptr; }
  virtual Component* FindComponent(long long /*id*/) const { return nullptr; }
  virtual bool HasObjects() const { return false; }

  // Throws LoadError("<file>: field '<path>': <what>").
  [[noreturn]] void Fail(std::string_view what) const;

  // Field path bookkeeping for messages.
  void Push(std::string_view part) { path_.emplace_back(part); }
  void Pop() { path_.pop_back(); }
  std::string Path() const;

 private:
  std::string file_;
  std::vector<std::string> path_;
};

struct FieldInfo {
  std::string name;
  FieldAccess access = Public;
  std::type_index type = typeid(void);
  // obj points at the described class (the class the table was built for).
  std::function<void(void* obj, const Json& value, LoadContext& ctx)> set;
  std::function<const void*(const void* obj)> address;
};

using FieldList = std::vector<FieldInfo>;

// Converts one JSON value into a field of type T. Specialised in FieldCodecs.h.
template <class T, class Enable = void>
struct FieldCodec;

template <class T>
void ReadJsonValue(const Json& value, T& out, LoadContext& ctx) {
  FieldCodec<T>::Read(value, out, ctx);
}

// Says more about the field just declared: f.Field("count", &X::count).Range(0, 256).
template <class T, class M>
class FieldRules {
 public:
  FieldRules(FieldInfo& info, M T::*member) : info_(info), member_(member) {}

  // A value outside [min, max] (or NaN) is a load error naming the file and the field. For
  // counts that size what a component allocates, and numbers it cannot work with.
  FieldRules& Range(M min, M max) {
    auto set = std::move(info_.set);
    info_.set = [set = std::move(set), m = member_, min, max](void* obj, const Json& value, LoadContext& ctx) {
      set(obj, value, ctx);
      const M& read = static_cast<T*>(obj)->*m;
      if (!(read >= min && read <= max)) {
        ctx.Fail(value.dump() + " is out of range (" + Number(min) + " to " + Number(max) + ")");
      }
    };
    return *this;
  }

 private:
  static std::string Number(M value) { return Json(value).dump(); }

  FieldInfo& info_;
  M T::*member_;
};

// Builds the field list of class T (passed to T::Describe).
template <class T>
class FieldsOf {
 public:
  template <class M, class C>
  FieldRules<T, M> Field(const char* name, M C::*member, FieldAccess access = Public) {
    M T::*m = static_cast<M T::*>(member);
    FieldInfo info;
    info.name = name;
    info.access = access;
    info.type = typeid(M);
    info.set = [m](void* obj, const Json& value, LoadContext& ctx) {
      ReadJsonValue(value, static_cast<T*>(obj)->*m, ctx);
    };
    info.address = [m](const void* obj) -> const void* { return &(static_cast<const T*>(obj)->*m); };
    fields_.push_back(std::move(info));
    return FieldRules<T, M>(fields_.back(), m);
  }
  FieldList& List() { return fields_; }

 private:
  FieldList fields_;
};

template <class T>
concept Describable = requires(FieldsOf<T>& f) { T::Describe(f); };

// The field list of T (empty when T describes no fields).
template <class T>
const FieldList& FieldTableOf() {
  static const FieldList list = [] {
    FieldsOf<T> builder;
    if constexpr (Describable<T>) T::Describe(builder);
    return std::move(builder.List());
  }();
  return list;
}

const FieldInfo* FindField(const FieldList& fields, std::string_view name);

// Sets the fields of obj (of the class the list describes) from a JSON object. Keys starting with
// '$' are reserved for the file format and skipped.
void ApplyFields(const FieldList& fields, void* obj, const Json& object, LoadContext& ctx);

template <class T>
void ApplyFieldsTo(T& obj, const Json& object, LoadContext& ctx) {
  ApplyFields(FieldTableOf<T>(), &obj, object, ctx);
}

}  // namespace engine

// The value codecs belong with the tables: anything that declares a field table can use them.
#include "engine/reflect/FieldCodecs.h"
