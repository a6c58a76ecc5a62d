// How the effects bus's scene components reach the bus: the registry's FxSystem, or nothing (with
// one warning per component) while the registry has none, e.g. in a scene played on its own.
#pragma once
#include "engine/core/Component.h"

namespace vantry::Game::Gameplay::Fx {

class FxSystem;

class FxBusLink {
 public:
  // The bus, or nullptr after logging "[<who>] no effects bus: ..." the first time it is missing.
  FxSystem* Get(const char* who, const engine::Component& owner);

 private:
  bool warned = false;
};

}  // namespace vantry::Game::Gameplay::Fx
