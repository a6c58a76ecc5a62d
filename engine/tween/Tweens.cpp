/*
 * Owns the tweens in a table of slots and gives out handles made of a slot index and a serial.
 * Update walks the running list, advances what is playing, pauses what reached an end and kills
 * finished tweens that have autoKill set. Killing only marks a tween and sets the dirty flag;
 * memory is released by Compact when the outermost Guard ends, so pointers stay valid while
 * callbacks run. A sequence's children have slots of their own but are moved and freed through
 * their parent.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/platform/Log.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/SequenceCore.h"

namespace engine {
namespace {

// Serial 0 marks a free slot. The copy beside the core lets Resolve reject an old handle without
// touching a freed tween.
struct Slot {
  std::unique_ptr<TweenCore> core;
  std::uint64_t serial = 0;
};

struct State {
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
  std::vector<TweenCore*> running;  // top level, in creation order; compacted when nothing runs
  std::uint64_t nextSerial = 1;     // never reused, so ended handles stay ended across Reset
  int depth = 0;                    // > 0 while callbacks may be on the stack
  bool dirty = false;
};

State& S() {
  static State state;
  return state;
}

// Frees a sequence's children before the sequence itself, because the child list lives inside it.
void FreeTree(TweenCore* core) {
  if (auto* sequence = dynamic_cast<SequenceCore*>(core)) {
    for (TweenCore* child : sequence->Children()) FreeTree(child);
  }
  // Read before the reset below, which destroys core.
  const std::uint32_t index = core->slot;
  Slot& slot = S().slots[index];
  slot.serial = 0;
  slot.core.reset();
  S().freeSlots.push_back(index);
}

void Compact() {
  State& s = S();
  s.dirty = false;
  // Children first: they leave the list before their sequence (and they) may be freed below.
  std::erase_if(s.running, [](TweenCore* core) { return core->parent != nullptr; });
  std::erase_if(s.running, [](TweenCore* core) {
    if (!core->killed) return false;
    FreeTree(core);
    return true;
  });
}

// After a top-level tween moved: pause it at an end it reached.
void Settle(TweenCore* core) {
  if (core->killed) {
    S().dirty = true;
    return;
  }
  if (!core->backwards && core->complete) {
    // Pausing makes Update skip the tween, so a finished one that is kept doesn't run again until
    // something sets playing.
    core->playing = false;
  } else if (core->backwards && core->AtStart()) {
    core->playing = false;
  }
}

// ResetEngineForTests clears the tweens with the rest of the engine.
const bool g_resetRegistered = (AddEngineReset([] { Tweens::Reset(); }), true);

}  // namespace

Tweens::Guard::Guard() { ++S().depth; }

Tweens::Guard::~Guard() {
  // A tween can also be marked dead with no Guard present, as in Resolve. The dirty flag then
  // waits until the next Guard ends, at the latest in the next Update.
  if (--S().depth == 0 && S().dirty) Compact();
}

void Tweens::MarkDirty() { S().dirty = true; }

Tween Tweens::Add(std::unique_ptr<TweenCore> core) {
  State& s = S();
  std::uint32_t index;
  // Reusing a slot is harmless to old handles because the serial differs: if slot 3 held serial 7
  // and now holds 12, the handle (3, 7) no longer resolves.
  if (!s.freeSlots.empty()) {
    index = s.freeSlots.back();
    s.freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(s.slots.size());
    s.slots.emplace_back();
  }
  core->slot = index;
  core->serial = s.nextSerial++;
  TweenCore* raw = core.get();
  s.slots[index].serial = raw->serial;
  s.slots[index].core = std::move(core);
  s.running.push_back(raw);
  return Tween(index, raw->serial);
}

TweenCore* Tweens::Resolve(std::uint32_t slot, std::uint64_t serial) {
  // An empty handle has serial 0, which would otherwise match a free slot.
  if (serial == 0) return nullptr;
  State& s = S();
  if (slot >= s.slots.size() || s.slots[slot].serial != serial) return nullptr;
  TweenCore* core = s.slots[slot].core.get();
  if (!core || core->killed || EndIfTargetDied(core)) return nullptr;
  return core;
}

bool Tweens::EndIfTargetDied(TweenCore* core) {
  // A tween with no isAlive function is treated as living.
  if (!core->isAlive || core->isAlive()) return false;
  core->MarkKilled();  // its target is gone: end without a word
  S().dirty = true;
  return true;
}

void Tweens::KillCore(TweenCore* core, bool complete) {
  if (!core || core->killed || EndIfTargetDied(core)) return;
  Guard guard;
  // This runs completion callbacks, so the tween may be dead when it returns. Endless tweens don't
  // move here and are simply killed.
  if (complete) core->CompleteNow();
  if (core->killed) return;  // a completion callback killed it already
  // Marked before onKill runs, so a callback that kills the same tween again finds it already
  // ended and onKill can't repeat.
  core->MarkKilled();
  S().dirty = true;
  if (core->onKill) {
    const TweenCore::Callback cb = core->onKill;
    cb();
  }
}

Tween Tweens::EulerTo(Getter<glm::vec3> getter, Setter<glm::vec3> setter, glm::vec3 endAngles, float duration,
                      bool shortest) {
  auto core = std::make_unique<ValueTween<glm::vec3>>(std::move(getter), std::move(setter), endAngles, duration);
  // With shortest set, going from 350 to 10 degrees turns +20 instead of -340.
  core->shortestAngles = shortest;
  return Add(std::move(core));
}

Tween Tweens::FadeTo(Getter<glm::vec4> getter, Setter<glm::vec4> setter, float alpha, float duration) {
  // The getter is copied into both lambdas: one reads the starting alpha, the other fetches the
  // current colour before each write.
  Getter<float> getAlpha = [getter] { return getter().w; };
  Setter<float> setAlpha = [getter, setter = std::move(setter)](const float& a) {
    glm::vec4 colour = getter();
    colour.w = a;
    setter(colour);
  };
  return To<float>(std::move(getAlpha), std::move(setAlpha), alpha, duration);
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue) {
  // The start value comes from a getter that returns a constant, so no object has to be read.
  return To<float>([from] { return from; }, [cb = std::move(onValue)](const float& v) { if (cb) cb(v); }, to,
                   duration);
}

Tween Tweens::Int(int from, int to, float duration, std::function<void(int)> onValue) {
  return To<int>([from] { return from; }, [cb = std::move(onValue)](const int& v) { if (cb) cb(v); }, to, duration);
}

Tween Tweens::Punch(Getter<glm::vec3> getter, Setter<glm::vec3> setter, glm::vec3 punch, float duration, int vibrato,
                    float elasticity) {
  return Add(std::make_unique<PunchTween>(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity));
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
  // The wait is the tween's duration, not its delay field, and the base Render does nothing. A
  // wait of zero or less fires on the next update that advances it, not inside this call.
  auto core = std::make_unique<TweenCore>(delay);
  core->ignoreTimeScale = ignoreTimeScale;
  core->onComplete.push_back(std::move(callback));
  return Add(std::move(core));
}

Sequence Tweens::NewSequence() {
  const Tween handle = Add(std::make_unique<SequenceCore>());
  return Sequence(handle.slot_, handle.serial_);
}

void Tweens::Update(float scaledDelta, float unscaledDelta) {
  State& s = S();
  // A nested update would advance tweens that are in the middle of their own step.
  if (s.depth > 0) {
    Log::Warning("[Tweens] Update called from inside a tween callback; ignored");
    return;
  }
  // A broken clock (negative, NaN) must not run tweens backwards or poison their positions.
  auto clean = [](float dt) { return dt > 0.0f && std::isfinite(dt) ? dt : 0.0f; };
  scaledDelta = clean(scaledDelta);
  unscaledDelta = clean(unscaledDelta);
  Guard guard;
  // Fixed before the loop, so tweens added by callbacks wait for the next update. The list can't
  // shrink meanwhile, since the Guard holds back Compact.
  const size_t count = s.running.size();
  for (size_t i = 0; i < count; ++i) {
    TweenCore* core = s.running[i];  // re-read: callbacks may grow the list
    // A tween with a parent is moved by its sequence; advancing it here too would run it twice.
    if (core->killed || core->parent) continue;
    try {
      // Liveness is tested before playing, so paused tweens of dead targets are cleared as well.
      if (EndIfTargetDied(core) || !core->playing) continue;
      const float dt = core->ignoreTimeScale ? unscaledDelta : scaledDelta;
      core->Advance(core->backwards ? -dt : dt);
      Settle(core);
      if (!core->killed && core->complete && core->autoKill && !core->backwards) KillCore(core, false);
    } catch (const std::exception& e) {
      Log::Error(std::string("[Tweens] A tween callback failed and the tween was killed: ") + e.what());
      // Marked directly, so onKill isn't called; the loop then goes on with the remaining tweens.
      core->MarkKilled();
      s.dirty = true;
    }
  }
}

int Tweens::Kill(const void* target, bool complete) {
  // Null is the default target, so matching it would kill every tween that never had one set.
  if (!target) return 0;
  Guard guard;
  int killed = 0;
  const size_t count = S().running.size();
  for (size_t i = 0; i < count; ++i) {
    TweenCore* core = S().running[i];
    if (core->killed || core->parent || core->target != target || EndIfTargetDied(core)) continue;
    KillCore(core, complete);
    ++killed;
  }
  return killed;
}

bool Tweens::IsTweening(const void* target) {
  if (!target) return false;
  for (TweenCore* core : S().running) {
    // Paused tweens count too.
    if (!core->killed && !core->parent && core->target == target) return true;
  }
  return false;
}

int Tweens::ActiveCount() {
  int n = 0;
  for (TweenCore* core : S().running) n += (!core->killed && !core->parent) ? 1 : 0;
  return n;
}

void Tweens::Reset() {
  State& s = S();
  if (s.depth > 0) {
    Log::Warning("[Tweens] Reset called from inside a tween callback; ignored");
    return;
  }
  // The running list holds bare pointers to the cores in slots, so it is emptied first.
  s.running.clear();
  s.slots.clear();
  s.freeSlots.clear();
  s.dirty = false;
}

}  // namespace engine
