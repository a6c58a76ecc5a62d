// Poses the rider's figure from its animator's state, since the engine's animator drives no
// bones: the legs sway while hanging ("HangIdle"), swing wide after leaving a rail ("HangSwing"),
// and the figure bounces in a multiplier zone ("Dance"). On the pitch node of the rider template.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/scene/AnimatorComponent.h"

namespace vantry::Game::Gameplay::Player {

class RiderPoseAnimator : public engine::Component {
 public:
  engine::Ref<engine::AnimatorComponent> animator;
  engine::Ref<engine::GameObject> legs;
  engine::Ref<engine::GameObject> model;

  template <class F>
  static void Describe(F& f) {
    f.Field("animator", &RiderPoseAnimator::animator);
    f.Field("legs", &RiderPoseAnimator::legs);
    f.Field("model", &RiderPoseAnimator::model);
  }

  void OnStart() override;
  void OnFrame() override;

 private:
  float time = 0.0f;
  float swing = 0.0f;  // eased amplitude, so a change of state does not jump
  glm::vec3 modelRest{0.0f};
  int swingHash = 0;
  int danceHash = 0;
};

}  // namespace vantry::Game::Gameplay::Player
