// Reports every collision that begins with its object to the effects bus's collision callback, as
// its editor-set `enter` kind. The grounded/stationary/rolling state and the ground probe are kept
// for content that sets them; nothing reads them yet.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/RaycastHit.h"
#include "framework/Gameplay/Fx/FxBusLink.h"
#include "framework/Gameplay/Fx/FxEventTypes.h"

namespace engine {
class Rigidbody;
class SphereCollider;
class Transform;
}  // namespace engine

namespace vantry::Game::Gameplay::Fx {

class FxCollisionDetector : public engine::Component {
 public:
  static constexpr float STATIONARY_STATE_SQVELOCITY_THRESHOLD = 1.0f;

  FxCollisionTypes enter = FxCollisionTypes::Generic_Collision_Enter;

  template <class F>
  static void Describe(F& f) {
    f.Field("enter", &FxCollisionDetector::enter);
  }

  // Takes the body, sphere collider and transform of its own object, the "Ground" and "Default"
  // layers as the ground mask, and a one-hit probe buffer.
  void OnCreated() override;
  // After the physics step in which the contact began; calls FxSystem::InvokeCollision(enter, contact).
  void OnContactEnter(const engine::Contact& contact) override;

  int GroundLayerMask() const { return groundLayerMask; }

 private:
  engine::Rigidbody* uRigidbody = nullptr;
  engine::SphereCollider* collider = nullptr;
  bool isGrounded = false;
  bool isStationary = false;
  bool isRolling = false;
  engine::Transform* xform = nullptr;
  int groundLayerMask = 0;
  std::vector<engine::RaycastHit> hits;
  FxBusLink bus;
};

}  // namespace vantry::Game::Gameplay::Fx
