// Handler of TapInput: one call per accepted pointer down.
#pragma once
#include <glm/vec2.hpp>

#include "framework/Input/IInputHandler.h"

namespace Commons::Input {

class ITapInputHandler : public virtual IInputHandler {
 public:
  virtual void HandleTap(glm::vec2 screenPosition) = 0;
};

}  // namespace Commons::Input
