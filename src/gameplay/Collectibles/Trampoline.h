// A trampoline on the track: throws the rider up and punches its visuals. Off once the rider
// has landed in a multiplier zone.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace vantry::Game::Gameplay {

class LevelEndMultiplierZone;

class Trampoline : public engine::Component {
 public:
  struct Settings {
    float bounceVerticalVelocityToAdd = 100.0f;
    glm::vec3 bounceAnimPunchScale{2.0f, 2.0f, 2.0f};
    float bounceAnimDuration = 1.0f;
    int bounceAnimVibrato = 4;
    float bounceAnimElasticity = 1.0f;

    float BounceVerticalVelocityToAdd() const { return bounceVerticalVelocityToAdd; }

    template <class F>
    static void Describe(F& f) {
      f.Field("bounceVerticalVelocityToAdd", &Settings::bounceVerticalVelocityToAdd);
      f.Field("bounceAnimPunchScale", &Settings::bounceAnimPunchScale);
      f.Field("bounceAnimDuration", &Settings::bounceAnimDuration);
      f.Field("bounceAnimVibrato", &Settings::bounceAnimVibrato);
      f.Field("bounceAnimElasticity", &Settings::bounceAnimElasticity);
    }
  };

  engine::Ref<engine::GameObject> visualsRoot;
  Settings settings;

  template <class F>
  static void Describe(F& f) {
    f.Field("visualsRoot", &Trampoline::visualsRoot);
    f.Field("settings", &Trampoline::settings);
  }

  const Settings& GetSettings() const { return settings; }
  float BounceVerticalVelocityToAdd() const { return settings.bounceVerticalVelocityToAdd; }
  bool IsEnabled() const { return isEnabled; }

  void OnStart() override;
  void OnDisabled() override;
  // While enabled, the rider's root collider: PlayerCharacter::HandleTrampolineBounce(this),
  // then the bounce animation.
  void OnTriggerEnter(engine::Collider& other) override;
  // A punch-scale tween of visualsRoot.
  void PlayBounceAnimation();

  void OnPlayerUsedLevelEndMultiplier(LevelEndMultiplierZone* zone);

 private:
  bool isEnabled = false;
  bool subscribed = false;
};

}  // namespace vantry::Game::Gameplay
