// Raises its editor-set effect event each time any collider enters the trigger collider of its
// object (no filter on the collider's layer or tag).
#pragma once
#include "engine/core/Component.h"
#include "framework/Gameplay/Fx/FxBusLink.h"
#include "framework/Gameplay/Fx/FxEventTypes.h"

namespace vantry::Game::Gameplay::Fx {

class PhysicsTriggerSoundTrigger : public engine::Component {
 public:
  FxEventTypes eventToTrigger = FxEventTypes::UIPlayButton;

  template <class F>
  static void Describe(F& f) {
    f.Field("eventToTrigger", &PhysicsTriggerSoundTrigger::eventToTrigger);
  }

  // After the physics step in which `other` entered; raises eventToTrigger with no record.
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  FxBusLink bus;
};

}  // namespace vantry::Game::Gameplay::Fx
