/*
 * Forwards each call on a handle to the core it names, looked up anew every time, so that an ended
 * tween gives null and the call does nothing. Three lookups decide what is allowed: Core takes any
 * live tween, while ConfigurableCore and ControllableCore refuse one that has a parent and log a
 * warning. Setters return the handle even when refused, so chains keep working. Calls that can run
 * user code at once hold a Tweens::Guard meanwhile.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <string>

#include "engine/platform/Log.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/Tweens.h"

namespace engine {

TweenCore* Tween::Core() const { return Tweens::Resolve(slot_, serial_); }

// The parent sized its timeline from the child's full duration when it was added, so a later
// change of delay or loops would no longer fit. The parent alone decides here, whether or not the
// sequence has started.
TweenCore* Tween::ConfigurableCore() const {
  TweenCore* core = Core();
  if (core && core->parent) {
    Log::Warning("[Tweens] Timing settings of a tween inside a sequence are ignored; set them before adding it");
    return nullptr;
  }
  return core;
}

TweenCore* Tween::ControllableCore(const char* what) const {
  TweenCore* core = Core();
  if (core && core->parent) {
    Log::Warning(std::string("[Tweens] ") + what + " ignored: the tween belongs to a sequence");
    return nullptr;
  }
  return core;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenCore* c = ConfigurableCore()) {
    c->ease = ease;
    // Dropping the curve makes the later of two SetEase calls win.
    c->curve.reset();
  }
  return *this;
}

Tween& Tween::SetEase(const Curve& curve) {
  if (TweenCore* c = ConfigurableCore()) c->curve = curve;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (TweenCore* c = ConfigurableCore()) c->delay = std::max(seconds, 0.0f);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenCore* c = ConfigurableCore()) {
    // Any negative count is stored as -1, so -5 means endless; 0 becomes 1 and 3 stays 3.
    c->loops = loops < 0 ? -1 : std::max(loops, 1);
    c->loopType = type;
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (TweenCore* c = ConfigurableCore()) c->isRelative = relative;
  return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
  // Goes through Core, so a tween inside a sequence takes it too: unlike delay or loops, it does
  // not change the tween's length. The same holds for the target, link and callback setters.
  if (TweenCore* c = Core()) c->ignoreTimeScale = ignore;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (TweenCore* c = Core()) c->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  if (TweenCore* c = Core()) c->target = target;
  return *this;
}

Tween& Tween::SetLink(std::function<bool()> isAlive) {
  if (TweenCore* c = Core()) c->isAlive = std::move(isAlive);
  return *this;
}

Tween& Tween::From() {
  if (TweenCore* c = ConfigurableCore()) {
    // ApplyFrom sets the value at once, which runs the caller's getter and setter inside this
    // call.
    Tweens::Guard guard;
    if (!c->ApplyFrom()) Log::Warning("[Tweens] From ignored: only a value tween that has not started can run from");
  }
  return *this;
}

Tween& Tween::OnStart(Callback cb) {
  if (TweenCore* c = Core()) c->onStart = std::move(cb);
  return *this;
}

Tween& Tween::OnUpdate(Callback cb) {
  if (TweenCore* c = Core()) c->onUpdate = std::move(cb);
  return *this;
}

Tween& Tween::OnStepComplete(Callback cb) {
  if (TweenCore* c = Core()) c->onStepComplete = std::move(cb);
  return *this;
}

Tween& Tween::OnComplete(Callback cb) {
  if (TweenCore* c = Core()) {
    c->onComplete.clear();
    c->onComplete.push_back(std::move(cb));
  }
  return *this;
}

Tween& Tween::AddOnComplete(Callback cb) {
  if (TweenCore* c = Core()) c->onComplete.push_back(std::move(cb));
  return *this;
}

Tween& Tween::OnKill(Callback cb) {
  if (TweenCore* c = Core()) c->onKill = std::move(cb);
  return *this;
}

void Tween::Kill(bool complete) {
  if (TweenCore* c = ControllableCore("Kill")) Tweens::KillCore(c, complete);
}

void Tween::Complete() {
  TweenCore* c = ControllableCore("Complete");
  // A tween kept at its end is already complete, so calling this again does not fire its callbacks
  // twice.
  if (!c || c->complete) return;
  Tweens::Guard guard;
  c->CompleteNow();
  // The completion callbacks have run by now and may have changed the tween. If one killed it,
  // only the list needs updating; if one restarted it, `complete` is false and it is left running.
  if (c->killed) {
    Tweens::MarkDirty();
    return;
  }
  if (c->complete) {
    c->backwards = false;
    c->playing = false;
    if (c->autoKill) Tweens::KillCore(c, false);
  }
}

void Tween::Pause() {
  // The direction is kept, so Play resumes a backward run backwards.
  if (TweenCore* c = ControllableCore("Pause")) c->playing = false;
}

void Tween::Play() {
  if (TweenCore* c = ControllableCore("Play")) c->playing = true;
}

void Tween::PlayForward() {
  if (TweenCore* c = ControllableCore("PlayForward")) {
    c->backwards = false;
    c->playing = true;
  }
}

void Tween::PlayBackwards() {
  if (TweenCore* c = ControllableCore("PlayBackwards")) {
    c->backwards = true;
    c->playing = true;
  }
}

void Tween::Rewind() {
  if (TweenCore* c = ControllableCore("Rewind")) {
    Tweens::Guard guard;
    c->RewindNow();
    c->backwards = false;
  }
}

void Tween::Restart() {
  if (TweenCore* c = ControllableCore("Restart")) {
    Tweens::Guard guard;
    c->RewindNow();
    // The rewind itself can end the tween, and a killed one must not be set playing again.
    if (c->killed) return;
    c->backwards = false;
    c->playing = true;
  }
}

bool Tween::IsActive() const { return Core() != nullptr; }

bool Tween::IsPlaying() const {
  const TweenCore* c = Core();
  if (!c || !c->playing) return false;
  // A child moves only while its parent does, so both playing flags count, and a finished child
  // answers false even if the sequence goes on.
  if (c->parent) return c->parent->playing && !c->complete;
  // The end depends on the direction: a complete tween that runs backwards still counts as playing
  // until it is at its start.
  return c->backwards ? !c->AtStart() : !c->complete;
}

bool Tween::IsComplete() const {
  const TweenCore* c = Core();
  return c && c->complete;
}

bool Tween::IsBackwards() const {
  const TweenCore* c = Core();
  return c && c->backwards;
}

int Tween::CompletedLoops() const {
  const TweenCore* c = Core();
  return c ? c->CompletedLoops() : 0;
}

float Tween::Duration() const {
  const TweenCore* c = Core();
  return c ? c->duration : 0.0f;
}

const void* Tween::Target() const {
  const TweenCore* c = Core();
  return c ? c->target : nullptr;
}

}  // namespace engine
