// The type registry: creates objects by their full dotted type name (for example
// "vantry.Game.Levels.PalomirLevel"), as settings and scene files name them.
//
// Register a type once, in its .cpp:   ENGINE_REGISTER_TYPE(vantry::Game::Levels::PalomirLevel,
//                                                          "vantry.Game.Levels.PalomirLevel");
// Registration runs at static initialisation; executables link the game and engine libraries whole.
#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/reflect/Fields.h"
#include "engine/reflect/Reflected.h"

namespace engine {

// A name that names no registered type, or a type that is not what the caller needs.
class TypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TypeInfo {
 public:
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Reflected>()> create;  // empty for abstract types
  const FieldList* fields = nullptr;
  // Sets fields of an object of this type (obj must be of this type or derived from it).
  std::function<void(Reflected& obj, const Json& object, LoadContext& ctx)> applyFields;
  // The object as the described class, for FieldInfo::address (nullptr if obj is not one).
  std::function<const void*(const Reflected& obj)> asSelf;
};

// Reads a field of obj's registered most-derived type by name; false when there is no such field
// or its type is not V.
template <class V>
bool TryReadFieldOf(const Reflected& obj, std::string_view name, V& out) {
  const TypeInfo* info = obj.Type();
  if (info == nullptr) return false;
  const FieldInfo* field = FindField(*info->fields, name);
  if (field == nullptr || field->type != std::type_index(typeid(V))) return false;
  const void* self = info->asSelf(obj);
  if (self == nullptr) return false;
  out = *static_cast<const V*>(field->address(self));
  return true;
}

class TypeRegistry {
 public:
  template <class T>
  static const TypeInfo& Register(std::string name) {
    static_assert(std::is_base_of_v<Reflected, T>, "registered types derive from engine::Reflected");
    TypeInfo info;
    info.name = std::move(name);
    info.type = typeid(T);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      info.create = [] { return std::unique_ptr<Reflected>(new T()); };
    }
    info.fields = &FieldTableOf<T>();
    info.applyFields = [](Reflected& obj, const Json& object, LoadContext& ctx) {
      T* typed = dynamic_cast<T*>(&obj);
      if (typed == nullptr) ctx.Fail("object is not of the described type");
      ApplyFields(FieldTableOf<T>(), typed, object, ctx);
    };
    info.asSelf = [](const Reflected& obj) -> const void* { return dynamic_cast<const T*>(&obj); };
    return Add(std::move(info));
  }

  // nullptr when nothing is registered under the name / for the C++ type.
  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(std::type_index type);

  // Creates an object of the named type. Throws TypeError naming the type when it is unknown or
  // cannot be created.
  static std::unique_ptr<Reflected> Create(std::string_view name);

  // Creates an object of the named type that must be a Base. Throws TypeError otherwise.
  template <class Base>
  static std::unique_ptr<Base> CreateAs(std::string_view name) {
    std::unique_ptr<Reflected> obj = Create(name);
    Base* typed = dynamic_cast<Base*>(obj.get());
    if (typed == nullptr) throw TypeError("type '" + std::string(name) + "' is not a " + DemangledName<Base>());
    obj.release();
    return std::unique_ptr<Base>(typed);
  }

  // A readable name for diagnostics: the registered name, else the demangled C++ name.
  static std::string NameOf(const std::type_info& type);
  template <class T>
  static std::string DemangledName() {
    return NameOf(typeid(T));
  }

 private:
  static const TypeInfo& Add(TypeInfo info);
};

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
#define ENGINE_REGISTER_TYPE(Type, Name)                                                   \
  [[maybe_unused]] static const ::engine::TypeInfo& ENGINE_CONCAT(engineRegisteredType_, __LINE__) = \
      ::engine::TypeRegistry::Register<Type>(Name)

}  // namespace engine
