// Base of everything the engine owns and hands out handles to (game objects and components).
// Every live object has a positive instance id (never -1) and a generation; a Ref made from it
// answers nullptr once the object is destroyed, even if the id is reused.
#pragma once
#include <cstdint>
#include <string>

#include "engine/reflect/Reflected.h"

namespace engine {

class Object : public Reflected {
 public:
  Object();
  ~Object() override;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int32_t InstanceId() const { return id_; }
  uint32_t Generation() const { return generation_; }

  // Looks up a live object; nullptr when the id/generation pair no longer names one.
  static Object* Find(int32_t id, uint32_t generation);
  static Object* FindById(int32_t id);
  // Whether p is a live object, without reading *p (a linear scan: for rare checks only).
  static bool IsLive(const Object* p);

 private:
  int32_t id_;
  uint32_t generation_;
};

}  // namespace engine
