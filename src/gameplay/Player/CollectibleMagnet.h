// The magnet the rider carries while the magnet power-up runs: the scene component on the rider
// template's magnet visual. Its root is where pulled pickups fly to (inside the rider's trigger,
// so that they are collected on arrival); the two halves snap shut when it appears.
#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class TweenAnimationComponent;
}  // namespace engine

namespace vantry::Game::Gameplay::Player {

class CollectibleMagnet : public engine::Component {
 public:
  engine::Ref<engine::GameObject> magnetRoot;  // none: this object
  engine::Ref<engine::TweenAnimationComponent> leftMagnetAnim;
  engine::Ref<engine::TweenAnimationComponent> rightMagnetAnim;

  template <class F>
  static void Describe(F& f) {
    f.Field("magnetRoot", &CollectibleMagnet::magnetRoot);
    f.Field("leftMagnetAnim", &CollectibleMagnet::leftMagnetAnim);
    f.Field("rightMagnetAnim", &CollectibleMagnet::rightMagnetAnim);
  }

  glm::vec3 Position() const;
  // Nothing when already so; shown with isSpawning, both halves replay and "Magnet_Activation" plays.
  void ToggleMagnetVisuals(bool isVisible, bool isSpawning);
  bool IsVisible() const;
};

}  // namespace vantry::Game::Gameplay::Player
