// What every pointer input's handler offers: told when the level ends and input stops.
#pragma once

namespace Commons::Input {

class IInputHandler {
 public:
  virtual ~IInputHandler() = default;
  virtual void HandleInputDeactivated() = 0;
};

}  // namespace Commons::Input
