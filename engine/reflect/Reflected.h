// Base of every type that can be created by its full type name (components, levels, level worlds,
// support services, polymorphic settings). Its type information comes from the type registry.
#pragma once

namespace engine {

class TypeInfo;

class Reflected {
 public:
  virtual ~Reflected() = default;
  // The registered type of this object's most derived class, or nullptr when it is not registered.
  const TypeInfo* Type() const;
};

}  // namespace engine
