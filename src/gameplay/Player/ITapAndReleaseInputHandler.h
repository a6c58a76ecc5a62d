// Handler of TapAndReleaseInput: one call per accepted pointer down and one per pointer up.
#pragma once
#include <glm/vec2.hpp>

#include "framework/Input/IInputHandler.h"

namespace vantry::Game::Gameplay::Player {

class ITapAndReleaseInputHandler : public virtual ::Commons::Input::IInputHandler {
 public:
  virtual void HandleTap(glm::vec2 screenPosition) = 0;
  virtual void HandleRelease(glm::vec2 screenPosition) = 0;
};

}  // namespace vantry::Game::Gameplay::Player
