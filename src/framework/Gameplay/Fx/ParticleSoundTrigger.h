// Raises its editor-set effect event in step with the particle system on its own object: first at
// the time of the system's first burst, then once per cycle (every main duration), in scaled game
// time, for as long as the component is enabled.
#pragma once
#include "engine/core/Component.h"
#include "framework/Gameplay/Fx/FxBusLink.h"
#include "framework/Gameplay/Fx/FxEventTypes.h"

namespace engine {
class ParticleSystemComponent;
}

namespace vantry::Game::Gameplay::Fx::Audio::Tools {

class ParticleSoundTrigger : public engine::Component {
 public:
  FxEventTypes eventToTrigger = FxEventTypes::UIPlayButton;

  template <class F>
  static void Describe(F& f) {
    f.Field("eventToTrigger", &ParticleSoundTrigger::eventToTrigger);
  }

  // Takes the particle system of its own object.
  void OnCreated() override;
  // Reads burst 0's time and the main duration now and starts the repeating OnBurst (a routine
  // on game time, on absolute due times so frame lengths do not add up). Without a particle
  // system, a burst or a positive duration it logs an error naming the object and schedules
  // nothing.
  void OnEnabled() override;
  // Cancels the repeating call; enabling again starts over from the burst's time.
  void OnDisabled() override;

  // Raises eventToTrigger with no record.
  void OnBurst();

 private:
  engine::Routine Repeat(float firstDelay, float period);

  engine::ParticleSystemComponent* ps = nullptr;
  engine::RoutineHandle repeating;
  FxBusLink bus;
};

}  // namespace vantry::Game::Gameplay::Fx::Audio::Tools
