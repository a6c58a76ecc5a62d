// Base of the sound handler settings assets listed in the effects bus's settings; each file names
// its concrete handler with "$type".
#pragma once
#include "engine/reflect/Reflected.h"
#include "framework/Gameplay/Fx/ISoundHandler.h"

namespace vantry::Game::Gameplay::Fx {

class SoundHandlerBase : public engine::Reflected, public ISoundHandler {
 public:
  template <class F>
  static void Describe(F&) {}
};

}  // namespace vantry::Game::Gameplay::Fx
