// A handle to a running tween, sequence or delayed call. It knows when its tween has ended:
// every call on the handle of an ended (or never made) tween does nothing, and the queries
// answer false. Copy it freely; it owns nothing.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/tween/Curve.h"
#include "engine/tween/Easing.h"
#include "engine/tween/LoopType.h"

namespace engine {

class TweenCore;

class Tween {
 public:
  using Callback = std::function<void()>;

  Tween() = default;

  // --- settings: set them right after creating the tween, before the next Tweens::Update ---
  Tween& SetEase(Ease ease);
  Tween& SetEase(const Curve& curve);  // evaluated over the curve's key times
  Tween& SetDelay(float seconds);      // before the first loop only
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: endless; 0 counts as 1
  // The end value is an offset from the start value (for rotations, an added rotation).
  Tween& SetRelative(bool relative = true);
  // Runs in unscaled time (unaffected by the game's time scale).
  Tween& SetIgnoreTimeScale(bool ignore = true);
  // false: the tween stays when it completes (paused at its end) so it can be replayed or played
  // backwards; kill it yourself.
  Tween& SetAutoKill(bool autoKill);
  // Key for Tweens::Kill(target) and IsTweening(target).
  Tween& SetTarget(const void* target);
  // While isAlive answers false the tween ends silently: no further setter call, no callback.
  Tween& SetLink(std::function<bool()> isAlive);
  // Value tweens: run from the given end value to the current one, which is set at once. Call
  // SetRelative first for a relative "from".
  Tween& From();

  // --- callbacks; all run inside Tweens::Update (or inside the control call that causes them) on
  // the main thread. A callback may create, kill, complete or restart any tween, this one too;
  // once it kills, completes, rewinds or restarts this tween, no further callback of the step runs.
  // OnStart: once, when the tween first starts after its delay (before its first OnUpdate).
  Tween& OnStart(Callback cb);
  // After every forward advance, once the value is applied.
  Tween& OnUpdate(Callback cb);
  // After each finished loop (after OnUpdate), also the last one.
  Tween& OnStepComplete(Callback cb);
  // When the last loop finishes (after OnStepComplete); replaces the completion callbacks.
  Tween& OnComplete(Callback cb);
  // Adds a completion callback after those already set; works on a running tween.
  Tween& AddOnComplete(Callback cb);
  // When the tween is killed: by Kill, kill-by-target or after completing. Not when its target
  // died (SetLink), a callback of it threw, Tweens::Reset ran, or (for a tween in a sequence) the
  // sequence ended: the sequence's own OnKill runs then.
  Tween& OnKill(Callback cb);

  // --- control ---
  // Ends the tween; with complete, first jumps to the end and fires the completion callbacks
  // (endless tweens just end). Tweens inside a sequence are controlled through the sequence.
  void Kill(bool complete = false);
  // Jumps to the end, fires the completion callbacks, and is killed unless auto-kill is off.
  void Complete();
  void Pause();
  void Play();           // resumes in the current direction
  void PlayForward();    // resumes forwards
  void PlayBackwards();  // runs back to the start, then pauses there (nothing fires going back)
  void Rewind();         // back to the start values, delay included; paused
  void Restart();        // Rewind, then play forwards

  // Not killed and not ended.
  bool IsActive() const;
  // Active, not paused and not at its end (true during the delay).
  bool IsPlaying() const;
  bool IsComplete() const;
  bool IsBackwards() const;
  int CompletedLoops() const;
  // One loop (without the delay); 0 for an ended tween.
  float Duration() const;
  const void* Target() const;

  explicit operator bool() const { return IsActive(); }
  bool operator==(const Tween& other) const { return slot_ == other.slot_ && serial_ == other.serial_; }

 protected:
  friend class Tweens;
  friend class Sequence;
  Tween(std::uint32_t slot, std::uint64_t serial) : slot_(slot), serial_(serial) {}
  TweenCore* Core() const;
  // Settings are only taken by a top-level tween or one in a sequence that has not started.
  TweenCore* ConfigurableCore() const;
  // Control goes only to top-level tweens.
  TweenCore* ControllableCore(const char* what) const;

  std::uint32_t slot_ = 0;
  std::uint64_t serial_ = 0;  // 0: empty handle
};

}  // namespace engine
