/*
 * Keeps one tween's clock as three parts: delay spent, loop index and seconds into the current
 * loop. Advance pushes that clock forward, renders once it has settled and then fires callbacks;
 * negative time goes to AdvanceBackwards, which only renders. CompleteNow and RewindNow reuse
 * these paths with an infinite step. Since a callback may kill, complete or rewind the tween that
 * is calling it, those actions bump version_, and the Advance on the stack compares it after each
 * callback.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

TweenCore::TweenCore(float d) : duration(std::max(d, 0.0f)) {}

float TweenCore::Elapsed() const {
  return delayElapsed_ + static_cast<float>(loopIndex_) * duration + position_;
}

float TweenCore::FullDuration() const {
  return delay + static_cast<float>(loops < 0 ? 1 : loops) * duration;
}

float TweenCore::EasedProgress(int loop, float position) const {
  // A zero duration can't be divided by, so reachedEnd_ decides between the two ends.
  float t = duration > 0.0f ? position / duration : (reachedEnd_ ? 1.0f : 0.0f);
  // Yoyo example: duration 2, loop 1, position 0.5 gives t = 0.25, mirrored to 0.75.
  if (loopType == LoopType::Yoyo && (loop % 2) != 0) t = 1.0f - t;
  if (curve) return curve->Evaluate(t * curve->LastKeyTime());
  return Easing::Evaluate(ease, t);
}

void TweenCore::MarkKilled() {
  killed = true;
  ++version_;
}

void TweenCore::Advance(float dt) {
  if (killed) return;
  if (dt < 0.0f) {
    AdvanceBackwards(dt);
    return;
  }
  if (complete) return;
  const std::uint32_t version = version_;
  auto stale = [&] { return killed || version_ != version; };

  if (delayElapsed_ < delay) {
    const float take = std::min(delay - delayElapsed_, dt);
    delayElapsed_ += take;
    // Time left after the delay flows into the loop: delay 0.5 with dt 0.7 leaves 0.2 to play.
    dt -= take;
    if (delayElapsed_ < delay) return;
  }
  if (!startedUp_) {
    startedUp_ = true;
    Startup();
  }
  // Rewinding doesn't clear this flag, so a replay doesn't fire onStart again.
  if (!startFired_) {
    startFired_ = true;
    if (onStart) {
      onStart();
      if (stale()) return;
    }
  }

  int steps = 0;
  reachedEnd_ = true;
  if (duration <= 0.0f) {
    // A zero-length loop finishes at once; endless ones finish one loop per advance.
    if (loops < 0) {
      if (RendersEachLoop()) Render(loopIndex_, 0.0f);
      ++loopIndex_;
      steps = 1;
    } else {
      steps = loops - loopIndex_;
      loopIndex_ = std::max(loops - 1, 0);
      complete = true;
    }
    position_ = 0.0f;
  } else {
    position_ += dt;
    while (position_ >= duration) {
      // The last loop stays at its full duration instead of wrapping to 0. With duration 1, loops
      // 3 and dt 2.5 from the start, this isn't reached: two loops are counted and loop 2 stands
      // at 0.5.
      if (loops >= 0 && loopIndex_ >= loops - 1) {
        position_ = duration;
        complete = true;
        ++steps;
        break;
      }
      if (RendersEachLoop()) {
        Render(loopIndex_, duration);
        if (stale()) return;
      }
      position_ = std::isinf(position_) ? position_ : position_ - duration;
      ++loopIndex_;
      ++steps;
    }
  }
  advancingBackwards_ = false;
  Render(loopIndex_, position_);
  if (stale()) return;
  if (onUpdate) {
    onUpdate();
    if (stale()) return;
  }
  for (int i = 0; i < steps; ++i) {
    if (!onStepComplete) break;
    onStepComplete();
    if (stale()) return;
  }
  if (complete) {
    // Copy: a completion callback may add another completion callback.
    const std::vector<Callback> callbacks = onComplete;
    for (const Callback& cb : callbacks) {
      if (cb) cb();
      if (stale()) return;
    }
  }
}

void TweenCore::AdvanceBackwards(float dt) {
  if (!startedUp_) {
    delayElapsed_ = std::max(0.0f, delayElapsed_ + dt);
    return;
  }
  complete = false;
  const double elapsed = static_cast<double>(loopIndex_) * duration + position_;
  const double targetTime = elapsed + dt;
  if (targetTime <= 0.0 || duration <= 0.0f) {
    // Time beyond the start is given back to the delay: 0.3 s into loop 0, a step of -0.5 takes
    // 0.2 off delayElapsed_.
    const double leftover = targetTime <= 0.0 ? -targetTime : 0.0;
    loopIndex_ = 0;
    position_ = 0.0f;
    reachedEnd_ = false;
    delayElapsed_ = static_cast<float>(std::max(0.0, delayElapsed_ - leftover));
  } else {
    loopIndex_ = static_cast<int>(std::floor(targetTime / duration));
    position_ = static_cast<float>(targetTime - static_cast<double>(loopIndex_) * duration);
    // Exactly at the end the division yields one loop too many: 2 loops of 1 s give index 2, put
    // back to loop 1 at position 1.
    if (loops >= 0 && loopIndex_ >= loops) {
      loopIndex_ = loops - 1;
      position_ = duration;
    }
  }
  advancingBackwards_ = true;
  Render(loopIndex_, position_);
  advancingBackwards_ = false;
}

void TweenCore::CompleteNow() {
  if (killed || complete || loops < 0) return;
  ++version_;  // an Advance that called us stops firing after its callback
  if (delayElapsed_ < delay) delayElapsed_ = delay;
  Advance(std::numeric_limits<float>::infinity());
}

void TweenCore::RewindNow() {
  if (killed) return;
  ++version_;
  // Without Startup there are no start values to render, so only the clock is reset.
  if (startedUp_) AdvanceBackwards(-std::numeric_limits<float>::infinity());
  delayElapsed_ = 0.0f;
  complete = false;
  playing = false;
}

}  // namespace engine
