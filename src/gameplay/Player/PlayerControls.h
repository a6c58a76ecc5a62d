// The rider's held-finger flag: down from a tap until the release.
#pragma once
#include <glm/vec2.hpp>

namespace vantry::Game::Gameplay::Player {

class PlayerControls {
 public:
  void HandleTap(glm::vec2 /*screenPosition*/) { isPointerHeldDown = true; }
  void HandleRelease(glm::vec2 /*screenPosition*/) { isPointerHeldDown = false; }
  void HandleInputDeactivated() {}
  bool IsPointerHeldDown() const { return isPointerHeldDown; }

 private:
  bool isPointerHeldDown = false;
};

}  // namespace vantry::Game::Gameplay::Player
