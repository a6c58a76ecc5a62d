// A named attachment point of a skin changer: where the parts of one hardpoint are attached.
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace vantry::Commons::Skins::Data {

class SkinHardpointHolder {
 public:
  std::string name;
  engine::Ref<engine::GameObject> root;

  SkinHardpointHolder() = default;
  SkinHardpointHolder(engine::GameObject* root_, std::string name_) : name(std::move(name_)), root(root_) {}

  template <class F>
  static void Describe(F& f) {
    f.Field("name", &SkinHardpointHolder::name);
    f.Field("root", &SkinHardpointHolder::root);
  }
  const std::string& Name() const { return name; }
  engine::GameObject* Root() const { return root.Get(); }
};

}  // namespace vantry::Commons::Skins::Data
