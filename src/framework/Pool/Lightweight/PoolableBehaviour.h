// A scene component kept by the lightweight Pool: deactivates its object in the pool and
// activates it when handed out. Its key must equal the template path it is requested under.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "framework/Pool/Lightweight/IPoolable.h"

namespace vantry::Commons::Pool::Lightweight {

class PoolableBehaviour : public engine::Component, public IPoolable {
 public:
  const std::string& Key() const override { return key; }
  void SetKey(std::string k) { key = std::move(k); }
  void Initialize() override;
  void PrepareForPool() override;
  void PrepareForUse() override;

  // Pass-throughs to the node taken by Initialize (its own node before that).
  engine::Transform& Transform() const;
  engine::Transform* Parent() const { return Transform().Parent(); }
  void SetParent(engine::Transform* parent) { Transform().SetParent(parent); }
  engine::Vector3 Position() const { return Transform().Position(); }
  void SetPosition(const engine::Vector3& p) { Transform().SetPosition(p); }
  engine::Vector3 LocalPosition() const { return Transform().LocalPosition(); }
  void SetLocalPosition(const engine::Vector3& p) { Transform().SetLocalPosition(p); }
  engine::Quaternion Rotation() const { return Transform().Rotation(); }
  void SetRotation(const engine::Quaternion& q) { Transform().SetRotation(q); }
  engine::Quaternion LocalRotation() const { return Transform().LocalRotation(); }
  void SetLocalRotation(const engine::Quaternion& q) { Transform().SetLocalRotation(q); }
  engine::Vector3 LocalScale() const { return Transform().LocalScale(); }
  void SetLocalScale(const engine::Vector3& s) { Transform().SetLocalScale(s); }

  template <class F>
  static void Describe(F& f) {
    f.Field("key", &PoolableBehaviour::key);
  }

 private:
  std::string key;
  engine::Transform* tm = nullptr;
};

}  // namespace vantry::Commons::Pool::Lightweight
