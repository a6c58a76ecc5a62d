// An authored tween set up in a scene or template: what it animates on a transform (its own
// object's, or a target's), the end value and the timing settings. It builds its tween at start
// (playing when autoPlay) and kills it when destroyed; play, restart, rewind and play backwards
// go through TweenAnimation. The tween is never auto-killed, so it can be replayed.
#pragma once
#include <memory>
#include <span>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/tween/TweenAnimation.h"

namespace engine {

// Ease names as Easing::Name writes them ("OutQuad").
std::span<const EnumName<Ease>> EnumNames(Ease);
inline std::span<const EnumName<LoopType>> EnumNames(LoopType) {
  static const EnumName<LoopType> names[] = {
      {LoopType::Restart, "Restart"}, {LoopType::Yoyo, "Yoyo"}, {LoopType::Incremental, "Incremental"}};
  return names;
}

enum class TweenAnimationType { Move, LocalMove, Scale, Rotate, LocalRotate };
inline std::span<const EnumName<TweenAnimationType>> EnumNames(TweenAnimationType) {
  static const EnumName<TweenAnimationType> names[] = {{TweenAnimationType::Move, "Move"},
                                                       {TweenAnimationType::LocalMove, "LocalMove"},
                                                       {TweenAnimationType::Scale, "Scale"},
                                                       {TweenAnimationType::Rotate, "Rotate"},
                                                       {TweenAnimationType::LocalRotate, "LocalRotate"}};
  return names;
}

class TweenAnimationComponent : public Component {
 public:
  TweenAnimationType animationType = TweenAnimationType::Move;
  Ref<GameObject> target;       // null: this object
  glm::vec3 endValue{0.0f};     // position, scale, or Euler angles in degrees
  float duration = 1.0f;
  float delay = 0.0f;
  Ease ease = DefaultEase;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  bool isRelative = false;
  bool isFrom = false;
  bool ignoreTimeScale = false;
  bool autoPlay = true;

  template <class F>
  static void Describe(F& f) {
    f.Field("animationType", &TweenAnimationComponent::animationType);
    f.Field("target", &TweenAnimationComponent::target);
    f.Field("endValue", &TweenAnimationComponent::endValue);
    f.Field("duration", &TweenAnimationComponent::duration);
    f.Field("delay", &TweenAnimationComponent::delay);
    f.Field("ease", &TweenAnimationComponent::ease);
    f.Field("loops", &TweenAnimationComponent::loops);
    f.Field("loopType", &TweenAnimationComponent::loopType);
    f.Field("isRelative", &TweenAnimationComponent::isRelative);
    f.Field("isFrom", &TweenAnimationComponent::isFrom);
    f.Field("ignoreTimeScale", &TweenAnimationComponent::ignoreTimeScale);
    f.Field("autoPlay", &TweenAnimationComponent::autoPlay);
  }

  // Builds the tween (playing when autoPlay, else paused at its start).
  void OnStart() override;
  void OnDestroyed() override;

  // Each makes the tween first when it does not exist yet (before start, or after Kill).
  void Play();
  void PlayForward();
  void PlayBackwards();  // back to the start, then paused there
  void Restart();        // from the start, delay included
  void Rewind();         // to the start values, paused
  void Pause();
  void Complete();
  void Kill();
  bool IsPlaying() const { return animation_ && animation_->IsPlaying(); }
  // The running tween (an empty handle before it is made).
  Tween GetTween() const { return animation_ ? animation_->GetTween() : Tween(); }

 private:
  std::unique_ptr<TweenAnimation> animation_;
  TweenAnimation& Animation();
  Tween Build(float seconds);
};

}  // namespace engine
