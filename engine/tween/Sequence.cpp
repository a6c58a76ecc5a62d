/*
 * Builds a sequence's timeline through its handle. Each call first passes Building, which finds
 * the core and refuses one that has started, and calls that add a tween then pass it through
 * Child. Only when both agree does the SequenceCore change, so a refused call leaves the timeline
 * as it was and the chain goes on.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>

#include "engine/platform/Log.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tweens.h"

namespace engine {

// A sequence that already sits in another one is refused by ControllableCore, since its parent
// took its length when it was added. The cast relies on a Sequence handle naming nothing but a
// SequenceCore.
SequenceCore* Sequence::Building(const char* what) const {
  TweenCore* core = ControllableCore(what);
  if (!core) return nullptr;
  if (core->StartedUp()) {
    Log::Warning(std::string("[Tweens] ") + what + " ignored: the sequence has already started");
    return nullptr;
  }
  return static_cast<SequenceCore*>(core);
}

TweenCore* Sequence::Child(Tween tween, const char* what) const {
  TweenCore* child = tween.Core();
  if (!child) {
    Log::Warning(std::string("[Tweens] ") + what + " ignored: the tween has ended");
    return nullptr;
  }
  // The last test stops a sequence from becoming its own child, which would make MarkKilled
  // recurse without end.
  if (child->parent || child->StartedUp() || child == Core()) {
    Log::Warning(std::string("[Tweens] ") + what + " ignored: the tween has run or belongs to a sequence");
    return nullptr;
  }
  return child;
}

Sequence& Sequence::Append(Tween tween) {
  if (SequenceCore* s = Building("Append")) {
    if (TweenCore* c = Child(tween, "Append")) {
      // The old end is the start time: with 2 seconds so far, a tween of 1 second starts at 2 and
      // the sequence grows to 3.
      s->Insert(s->duration, c);
      Tweens::MarkDirty();  // it leaves the top-level list
    }
  }
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  if (SequenceCore* s = Building("Join")) {
    if (TweenCore* c = Child(tween, "Join")) {
      s->Insert(s->LastInsertTime(), c);
      Tweens::MarkDirty();  // it leaves the top-level list
    }
  }
  return *this;
}

Sequence& Sequence::Insert(float at, Tween tween) {
  if (SequenceCore* s = Building("Insert")) {
    if (TweenCore* c = Child(tween, "Insert")) {
      s->Insert(at, c);
      Tweens::MarkDirty();  // it leaves the top-level list
    }
  }
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // The time of the last insert stays, so a Join after a gap still lines up with the item before
  // the gap.
  if (SequenceCore* s = Building("AppendInterval")) s->ExtendTo(s->duration + std::max(seconds, 0.0f));
  return *this;
}

Sequence& Sequence::AppendCallback(Callback cb) {
  if (SequenceCore* s = Building("AppendCallback")) s->InsertCallback(s->duration, std::move(cb));
  return *this;
}

Sequence& Sequence::InsertCallback(float at, Callback cb) {
  if (SequenceCore* s = Building("InsertCallback")) s->InsertCallback(at, std::move(cb));
  return *this;
}

}  // namespace engine
