// The logic of an authored tween animation (a component set up in a scene or template): its
// settings and play, restart, rewind and play-backwards control. What it animates comes from a
// builder that makes the raw tween (a typed shortcut for a transform, image, text ...); the
// component that hosts it calls Create at start and Kill when destroyed.
#pragma once
#include <functional>

#include "engine/tween/Curve.h"
#include "engine/tween/Easing.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tween.h"

namespace engine {

struct TweenAnimationSettings {
  float duration = 1.0f;
  float delay = 0.0f;
  Ease ease = DefaultEase;
  bool useCurve = false;  // ease with `curve` instead of `ease`
  Curve curve = Curve::Linear();
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  bool isRelative = false;
  bool isFrom = false;  // run from the end value to the current one
  bool ignoreTimeScale = false;
  bool autoPlay = true;  // plays as soon as it is created
};

class TweenAnimation {
 public:
  // Makes the tween to the authored end value over the given duration; the animation applies the
  // remaining settings. Called again when the animation is replayed after it was killed.
  using Builder = std::function<Tween(float duration)>;

  TweenAnimation(TweenAnimationSettings settings, Builder builder);
  ~TweenAnimation();  // kills the tween
  TweenAnimation(const TweenAnimation&) = delete;
  TweenAnimation& operator=(const TweenAnimation&) = delete;

  // Builds the tween (once): playing when autoPlay, else paused at its start. The tween is never
  // auto-killed, so it can be replayed and played backwards.
  void Create();
  void Play();           // creates when needed; resumes in its current direction
  void PlayForward();
  void PlayBackwards();  // back to the start, then paused there
  void Restart();        // from the start, delay included
  void Rewind();         // to the start values, paused
  void Pause();
  void Complete();       // to the end values, paused
  void Kill();

  bool IsPlaying() const { return tween_.IsPlaying(); }
  const Tween& GetTween() const { return tween_; }
  const TweenAnimationSettings& Settings() const { return settings_; }

 private:
  TweenAnimationSettings settings_;
  Builder builder_;
  Tween tween_;

  bool Ensure();  // the tween exists (built when missing); false when the builder made none
};

}  // namespace engine
