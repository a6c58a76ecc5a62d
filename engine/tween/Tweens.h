// The tween runner: creates tweens, sequences and delayed calls, advances them once per frame
// and kills them by target. Static, process-wide, main thread only.
//
// Typed shortcuts (transform, rect, image, text, canvas group, body) build on To/Punch, with the
// object as target and its liveness as link, so a destroyed object is never written to:
//   Tween ScaleTo(Transform& t, glm::vec3 to, float seconds) {
//     return Tweens::To<glm::vec3>([&t] { return t.LocalScale(); }, [&t](const glm::vec3& v) { t.SetLocalScale(v); },
//                                  to, seconds)
//         .SetTarget(&t).SetLink([h = t.Handle()] { return h.IsAlive(); });
//   }
#pragma once
#include <functional>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class Tweens {
 public:
  template <typename T>
  using Getter = std::function<T()>;
  template <typename T>
  using Setter = std::function<void(const T&)>;

  // Tweens the value from what the getter reads when the tween starts to endValue. T is float,
  // int, glm::vec2, glm::vec3, glm::vec4 (colours) or glm::quat. The setter runs on every
  // advance; for int it is the per-step callback.
  template <typename T>
  static Tween To(Getter<T> getter, Setter<T> setter, T endValue, float duration) {
    return Add(std::make_unique<ValueTween<T>>(std::move(getter), std::move(setter), endValue, duration));
  }
  // Euler angles in degrees; shortest: each axis turns at most 180 degrees (else exactly the
  // difference, or with SetRelative the given amount, so a turn by 360 is possible).
  static Tween EulerTo(Getter<glm::vec3> getter, Setter<glm::vec3> setter, glm::vec3 endAngles, float duration,
                       bool shortest);
  // The alpha (w) of a colour, keeping whatever colour the getter reads on each advance.
  static Tween FadeTo(Getter<glm::vec4> getter, Setter<glm::vec4> setter, float alpha, float duration);
  // From..to without a target; onValue gets each value (a virtual tween).
  static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
  static Tween Int(int from, int to, float duration, std::function<void(int)> onValue);
  // See PunchTween; ends on the start value.
  static Tween Punch(Getter<glm::vec3> getter, Setter<glm::vec3> setter, glm::vec3 punch, float duration,
                     int vibrato = 10, float elasticity = 1.0f);
  // Calls callback once after delay seconds (scaled, or unscaled with ignoreTimeScale). Killing
  // the handle cancels it.
  static Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);
  // An empty sequence (linear ease); fill it through the handle.
  static Sequence NewSequence();

  // Advances every playing top-level tween by its delta, in creation order; called once per
  // frame in the "timers, tweens and routines" phase. Tweens created during the update start
  // on the next one; tweens killed during it are not advanced again.
  static void Update(float scaledDelta, float unscaledDelta);

  // Kills the top-level tweens with this target (tweens inside sequences are untouched);
  // returns how many. complete: each first jumps to its end as Tween::Kill(true) does.
  static int Kill(const void* target, bool complete = false);
  static bool IsTweening(const void* target);
  // Tweens alive at the top level (sequences count as one).
  static int ActiveCount();

  // Tests only: drops every tween without a callback; old handles stay ended.
  static void Reset();

 private:
  friend class Tween;
  friend class Sequence;
  static Tween Add(std::unique_ptr<TweenCore> core);
  // The live tween behind a handle; ends (silently) one whose target has died.
  static TweenCore* Resolve(std::uint32_t slot, std::uint64_t serial);
  static bool EndIfTargetDied(TweenCore* core);
  // Kills a top-level tween, completing it first when asked, and fires OnKill.
  static void KillCore(TweenCore* core, bool complete);
  static void MarkDirty();

  // Keeps every tween in memory while a call that can run callbacks is on the stack; frees the
  // killed ones when the outermost such call returns.
  class Guard {
   public:
    Guard();
    ~Guard();
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
  };
};

}  // namespace engine
