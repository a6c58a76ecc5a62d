/*
 * Drives an animator by trigger name: playing and resetting both go through Set, which does
 * nothing when the animator reference is empty.
 */
#include "gameplay/Utility/VicinityTriggeredAnimatorAnimation.h"

namespace vantry::Game::Utility {

ENGINE_REGISTER_COMPONENT(VicinityTriggeredAnimatorAnimation, "vantry.Game.Utility.VicinityTriggeredAnimatorAnimation");

void VicinityTriggeredAnimatorAnimation::Set(const char* trigger) {
  engine::AnimatorComponent* a = animator.Get();
  if (a == nullptr) return;
  a->ResetTrigger(AnimateTrigger);
  a->ResetTrigger(ResetTrigger);
  a->SetTrigger(trigger);
}

}  // namespace vantry::Game::Utility
