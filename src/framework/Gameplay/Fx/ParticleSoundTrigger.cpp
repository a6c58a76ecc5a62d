/*
 * Turns a particle system's first burst time and duration into a repeating effect event. OnEnabled
 * checks the values and starts one routine, whose handle OnDisabled uses to stop it; the routine
 * calls OnBurst, which raises the event on the bus. The timing is read once per enabling, so later
 * changes to the particle settings take effect only after enabling again.
 */
#include "framework/Gameplay/Fx/ParticleSoundTrigger.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/render/scene/ParticleSystemComponent.h"
#include "framework/Gameplay/Fx/FxSystem.h"

namespace vantry::Game::Gameplay::Fx::Audio::Tools {

ENGINE_REGISTER_COMPONENT(ParticleSoundTrigger, "vantry.Game.Gameplay.Fx.Audio.Tools.ParticleSoundTrigger");

namespace {
constexpr const char* kWho = "ParticleSoundTrigger";
}

void ParticleSoundTrigger::OnCreated() { ps = GetGameObject().GetComponent<engine::ParticleSystemComponent>(); }

void ParticleSoundTrigger::OnEnabled() {
  const auto fail = [this](const char* what) {
    engine::Log::Error(std::string("[") + kWho + "] \"" + GetGameObject().Name() + "\": " + what +
                       "; no sound is raised");
  };
  if (ps == nullptr) return fail("needs a particle system on its own object");
  const engine::ParticleSettings& settings = ps->System().settings;
  if (settings.bursts.empty()) return fail("its particle system has no emission burst");
  // A zero period would repeat without end inside one frame.
  if (!(settings.duration > 0.0f)) return fail("its particle system's duration is not positive");
  // Stops a routine left from an earlier enabling, so that two never raise the event side by side.
  StopRoutine(repeating);
  repeating = StartRoutine(Repeat(settings.bursts[0].time, settings.duration));
}

void ParticleSoundTrigger::OnDisabled() { StopRoutine(repeating); }

void ParticleSoundTrigger::OnBurst() {
  if (FxSystem* fx = bus.Get(kWho, *this)) fx->Invoke(eventToTrigger);
}

engine::Routine ParticleSoundTrigger::Repeat(float firstDelay, float period) {
  double due = engine::Time::TimeSinceStart() + static_cast<double>(firstDelay);
  for (;;) {
    // Waits for what is left until the due time. Enabled at 10.0 with a burst at 0.5 and a
    // duration of 2, the due times are 10.5, 12.5 and 14.5; waking late at 10.52 makes the next
    // wait 1.98.
    co_await engine::WaitSeconds{static_cast<float>(due - engine::Time::TimeSinceStart())};
    OnBurst();
    due += static_cast<double>(period);
  }
}

}  // namespace vantry::Game::Gameplay::Fx::Audio::Tools
