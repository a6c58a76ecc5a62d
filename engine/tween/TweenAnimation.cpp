/*
 * Keeps one tween alive for replay and builds it on demand. Most controls go through Ensure, which
 * reuses the active tween or calls the builder and applies the settings; Pause and Kill act only
 * on a tween that exists. After a Kill the next play call therefore builds a new one.
 */
#include "engine/tween/TweenAnimation.h"

#include <utility>

namespace engine {

TweenAnimation::TweenAnimation(TweenAnimationSettings settings, Builder builder)
    : settings_(std::move(settings)), builder_(std::move(builder)) {}

TweenAnimation::~TweenAnimation() { tween_.Kill(); }

bool TweenAnimation::Ensure() {
  if (tween_.IsActive()) return true;
  if (!builder_) return false;
  tween_ = builder_(settings_.duration);
  if (!tween_.IsActive()) return false;
  if (settings_.useCurve) {
    tween_.SetEase(settings_.curve);
  } else {
    tween_.SetEase(settings_.ease);
  }
  tween_.SetDelay(settings_.delay)
      .SetLoops(settings_.loops, settings_.loopType)
      .SetRelative(settings_.isRelative)
      .SetIgnoreTimeScale(settings_.ignoreTimeScale)
      .SetAutoKill(false);
  // From comes last because it applies the value at once and must already know whether the end
  // value is relative.
  if (settings_.isFrom) tween_.From();
  return true;
}

void TweenAnimation::Create() {
  // If a play call came first, its tween is left alone, so autoPlay being false does not pause it.
  if (tween_.IsActive()) return;
  if (!Ensure()) return;
  if (!settings_.autoPlay) tween_.Pause();
}

void TweenAnimation::Play() {
  if (Ensure()) tween_.Play();
}

void TweenAnimation::PlayForward() {
  if (Ensure()) tween_.PlayForward();
}

void TweenAnimation::PlayBackwards() {
  if (Ensure()) tween_.PlayBackwards();
}

void TweenAnimation::Restart() {
  if (Ensure()) tween_.Restart();
}

void TweenAnimation::Rewind() {
  if (Ensure()) tween_.Rewind();
}

void TweenAnimation::Pause() { tween_.Pause(); }

void TweenAnimation::Complete() {
  if (Ensure()) tween_.Complete();
}

void TweenAnimation::Kill() { tween_.Kill(); }

}  // namespace engine
