// Ref<T>: a handle to a game object or component (or an interface a component implements) that
// knows when its target is destroyed. Keep Refs across frames, never raw pointers.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/reflect/FieldCodecs.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    Reset(other.Get());
  }

  void Reset(T* target = nullptr) {
    if (target == nullptr) {
      id_ = 0;
      generation_ = 0;
      return;
    }
    const Object* object = AsObject(target);
    id_ = object->InstanceId();
    generation_ = object->Generation();
  }

  // The target, or nullptr once it has been destroyed.
  T* Get() const {
    if (id_ == 0) return nullptr;
    Object* object = Object::Find(id_, generation_);
    if (object == nullptr) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<T*>(object);
    } else {
      return dynamic_cast<T*>(object);
    }
  }

  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return id_ == other.id_ && generation_ == other.generation_; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  int32_t Id() const { return id_; }

 private:
  static const Object* AsObject(T* target) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return target;
    } else {
      return dynamic_cast<const Object*>(target);
    }
  }

  int32_t id_ = 0;
  uint32_t generation_ = 0;
};

class GameObject;
class Component;
GameObject* FindObjectInContext(const LoadContext& ctx, long long id);
Component* FindComponentInContext(const LoadContext& ctx, long long id);

// In scene and template files a reference is {"ref": <id>} naming an object or a component of the
// same file by its id, or null. A missing target is a load error.
template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(const Json& v, Ref<T>& out, LoadContext& ctx) {
    if (v.is_null()) {
      out.Reset();
      return;
    }
    if (!v.is_object() || !v.contains("ref") || !v["ref"].is_number_integer())
      ctx.Fail("expected a reference {\"ref\": id} or null");
    if (!ctx.HasObjects()) ctx.Fail("object references are only allowed in scene and template files");
    const long long id = v["ref"].get<long long>();
    if constexpr (std::is_same_v<T, GameObject>) {
      GameObject* target = FindObjectInContext(ctx, id);
      if (target == nullptr) ctx.Fail("no object with id " + std::to_string(id) + " in this file");
      out.Reset(target);
    } else {
      T* target = ResolveComponentOrObject(ctx, id);
      if (target == nullptr) ctx.Fail("no " + std::string("matching component for id ") + std::to_string(id));
      out.Reset(target);
    }
  }
  static T* ResolveComponentOrObject(const LoadContext& ctx, long long id);
};

}  // namespace engine

// The resolver above is defined with the object model; every reader of a Ref field needs that
// definition in its own translation unit, or an optimised build leaves it undefined at link time.
#include "engine/core/GameObject.h"
