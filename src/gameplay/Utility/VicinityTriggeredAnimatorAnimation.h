// A vicinity animation played through an animator's triggers "Animate" and "Reset".
#pragma once
#include "engine/core/Ref.h"
#include "engine/render/scene/AnimatorComponent.h"
#include "gameplay/Utility/VicinityTriggeredAnimation.h"

namespace vantry::Game::Utility {

class VicinityTriggeredAnimatorAnimation : public VicinityTriggeredAnimation {
 public:
  static constexpr const char* AnimateTrigger = "Animate";
  static constexpr const char* ResetTrigger = "Reset";

  engine::Ref<engine::AnimatorComponent> animator;

  template <class F>
  static void Describe(F& f) {
    f.Field("animator", &VicinityTriggeredAnimatorAnimation::animator);
  }

  void PlayAnimation() override { Set(AnimateTrigger); }
  void ResetAnimation() override { Set(ResetTrigger); }

 private:
  // Both triggers cleared first, so a stale one cannot fire after the new one.
  void Set(const char* trigger);
};

}  // namespace vantry::Game::Utility
