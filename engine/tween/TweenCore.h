// The timeline of one tween, sequence or delayed call: delay, loops, ease, play direction and the
// callbacks. Subclasses capture their start values (Startup) and apply a position (Render).
// Owned by Tweens; game code holds Tween handles, never a TweenCore.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/tween/Curve.h"
#include "engine/tween/Easing.h"
#include "engine/tween/LoopType.h"

namespace engine {

class TweenCore {
 public:
  using Callback = std::function<void()>;

  explicit TweenCore(float duration);
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // --- settings (set before the first update; later changes apply from then on) ---
  float delay = 0.0f;
  float duration = 0.0f;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = DefaultEase;
  std::optional<Curve> curve;  // when set, eases instead of `ease`
  bool ignoreTimeScale = false;
  bool autoKill = true;  // killed when it completes
  bool isRelative = false;
  const void* target = nullptr;   // key for kill-by-target
  std::function<bool()> isAlive;  // when set and false, the tween ends silently

  // --- callbacks; see Tween for their contract ---
  Callback onStart;
  Callback onUpdate;
  Callback onStepComplete;
  std::vector<Callback> onComplete;
  Callback onKill;

  // --- state ---
  bool playing = true;
  bool backwards = false;
  bool complete = false;
  bool killed = false;
  TweenCore* parent = nullptr;  // the sequence that owns this one, if any
  std::uint32_t slot = 0;
  std::uint64_t serial = 0;

  // Moves the timeline by dt seconds (negative: back towards the start). Forward moves run the
  // delay first, then start up, render and fire OnStart, OnUpdate, OnStepComplete per finished
  // loop and OnComplete, in that order; they stop firing as soon as a callback kills, completes,
  // rewinds or restarts this tween. Backward moves render only and fire nothing.
  void Advance(float dt);
  // Jumps to the end and completes (finite loops only; endless tweens are left as they are).
  void CompleteNow();
  // Back to the very start, delay included, rendering the start values; paused.
  void RewindNow();

  bool StartedUp() const { return startedUp_; }
  bool AtStart() const { return loopIndex_ == 0 && position_ <= 0.0f; }
  // Time since the start including the delay (as placed in a sequence).
  float Elapsed() const;
  // Delay plus all loops; endless tweens count one loop.
  float FullDuration() const;
  int CompletedLoops() const { return loopIndex_ + (complete ? 1 : 0); }

  // Reverses a value tween to run from its end value to the current one (value tweens only).
  virtual bool ApplyFrom() { return false; }
  // Marks this tween (and what it owns) as killed; stops an Advance in progress.
  virtual void MarkKilled();
  // Stops an Advance in progress after its current callback.
  void Interrupt() { ++version_; }

 protected:
  virtual void Startup() {}
  virtual void Render(int loop, float position) { (void)loop; (void)position; }
  // Sequences render the end of every loop they pass, so their children see it.
  virtual bool RendersEachLoop() const { return false; }

  // Eased progress for the position in a loop; yoyo loops of odd index run mirrored.
  float EasedProgress(int loop, float position) const;
  bool AdvancingBackwards() const { return advancingBackwards_; }
  // Changes whenever the tween is killed, completed, rewound or restarted.
  std::uint32_t Version() const { return version_; }

 private:
  bool startedUp_ = false;
  bool startFired_ = false;
  bool reachedEnd_ = false;  // zero-length loops: past the start
  bool advancingBackwards_ = false;
  float delayElapsed_ = 0.0f;
  int loopIndex_ = 0;
  float position_ = 0.0f;
  std::uint32_t version_ = 0;

  void AdvanceBackwards(float dt);
};

}  // namespace engine
