/*
 * Connects a component's authored fields to a TweenAnimation. The first control call or OnStart
 * makes the animation from a copy of the timing fields, and the animation calls back into Build
 * when it needs a tween. Build picks the transform shortcut from the current type, target and end
 * value.
 */
#include "engine/tween/TweenAnimationComponent.h"

#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TweenAnimationComponent, "engine.tween.TweenAnimation");

std::span<const EnumName<Ease>> EnumNames(Ease) {
  static const std::vector<EnumName<Ease>> names = [] {
    std::vector<EnumName<Ease>> out;
    // Relies on the Ease values from Linear to InOutBounce being consecutive; a value outside that
    // range would not be listed. data() drops the length, so the names must be zero-terminated.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
      const Ease ease = static_cast<Ease>(e);
      out.push_back({ease, Easing::Name(ease).data()});
    }
    return out;
  }();
  // The span points into the static list, which is built once and must not change afterwards.
  return names;
}

TweenAnimation& TweenAnimationComponent::Animation() {
  // Timing fields changed after this point have no effect, even when the tween is rebuilt.
  if (!animation_) {
    TweenAnimationSettings s;
    s.duration = duration;
    s.delay = delay;
    s.ease = ease;
    s.loops = loops;
    s.loopType = loopType;
    s.isRelative = isRelative;
    s.isFrom = isFrom;
    s.ignoreTimeScale = ignoreTimeScale;
    s.autoPlay = autoPlay;
    // Capturing `this` works because the component owns the animation that holds the lambda.
    animation_ = std::make_unique<TweenAnimation>(s, [this](float seconds) { return Build(seconds); });
  }
  return *animation_;
}

Tween TweenAnimationComponent::Build(float seconds) {
  GameObject* object = target ? target.Get() : &GetGameObject();
  // An empty tween makes Ensure answer false, so play calls then do nothing.
  if (object == nullptr) return Tween();  // the authored target is gone
  Transform& t = object->GetTransform();
  switch (animationType) {
    case TweenAnimationType::Move: return TransformTweens::MoveTo(t, endValue, seconds);
    case TweenAnimationType::LocalMove: return TransformTweens::LocalMoveTo(t, endValue, seconds);
    case TweenAnimationType::Scale: return TransformTweens::ScaleTo(t, endValue, seconds);
    // The end value is taken as Euler angles in degrees here, not as a position or scale.
    case TweenAnimationType::Rotate: return TransformTweens::RotateTo(t, endValue, seconds);
    case TweenAnimationType::LocalRotate: return TransformTweens::LocalRotateTo(t, endValue, seconds);
  }
  return Tween();
}

void TweenAnimationComponent::OnStart() { Animation().Create(); }

void TweenAnimationComponent::OnDestroyed() { Kill(); }

void TweenAnimationComponent::Play() { Animation().Play(); }
void TweenAnimationComponent::PlayForward() { Animation().PlayForward(); }
void TweenAnimationComponent::PlayBackwards() { Animation().PlayBackwards(); }
void TweenAnimationComponent::Restart() { Animation().Restart(); }
void TweenAnimationComponent::Rewind() { Animation().Rewind(); }
void TweenAnimationComponent::Pause() { Animation().Pause(); }
void TweenAnimationComponent::Complete() { Animation().Complete(); }

void TweenAnimationComponent::Kill() {
  // Tests the pointer instead of calling Animation(), so destroying a component that was never
  // played does not create one.
  if (animation_) animation_->Kill();
}

}  // namespace engine
