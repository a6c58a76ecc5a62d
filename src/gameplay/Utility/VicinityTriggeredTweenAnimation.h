// A vicinity animation played by an authored tween animation: play it, rewind it.
#pragma once
#include "engine/core/Ref.h"
#include "engine/tween/TweenAnimationComponent.h"
#include "gameplay/Utility/VicinityTriggeredAnimation.h"

namespace vantry::Game::Utility {

class VicinityTriggeredTweenAnimation : public VicinityTriggeredAnimation {
 public:
  engine::Ref<engine::TweenAnimationComponent> tweenAnimation;

  template <class F>
  static void Describe(F& f) {
    f.Field("tweenAnimation", &VicinityTriggeredTweenAnimation::tweenAnimation);
  }

  void PlayAnimation() override {
    if (auto* t = tweenAnimation.Get()) t->Play();
  }
  void ResetAnimation() override {
    if (auto* t = tweenAnimation.Get()) t->Rewind();
  }
};

}  // namespace vantry::Game::Utility
