// A placeholder support service for one a build lacks: reports back after 1 s of game time.
#pragma once
#include <functional>

#include "framework/Support/SupportSystem.h"

namespace vantry::Commons::Support::StubSystem {

class StubSupportSystem : public engine::Reflected, public SupportSystem::ISystem {
 public:
  std::string Name() const override { return "StubSupport"; }
  void Init(std::function<void(ISystem*)> done) override;

 private:
  std::function<void(ISystem*)> onDone;
};

}  // namespace vantry::Commons::Support::StubSystem
