// A handle to a sequence: tweens and callbacks placed on one timeline that loops, eases and is
// killed as one. Build it right after Tweens::NewSequence(), before the next Tweens::Update.
#pragma once
#include "engine/tween/Tween.h"

namespace engine {

class SequenceCore;

class Sequence : public Tween {
 public:
  Sequence() = default;

  // Each takes a tween that has not run yet and is in no other sequence; the sequence owns it
  // from then on (its own handle keeps answering queries; control goes through the sequence).
  Sequence& Append(Tween tween);               // after everything so far
  Sequence& Join(Tween tween);                 // at the time of the last append or insert
  Sequence& Insert(float at, Tween tween);     // at a time from the sequence's start
  Sequence& AppendInterval(float seconds);     // a gap at the end
  // Callbacks at a time run once per loop when playing forward reaches that time, in the order
  // of insertion among items at the same time; never while running backwards.
  Sequence& AppendCallback(Callback cb);
  Sequence& InsertCallback(float at, Callback cb);

 private:
  friend class Tweens;
  Sequence(std::uint32_t slot, std::uint64_t serial) : Tween(slot, serial) {}
  SequenceCore* Building(const char* what) const;
  TweenCore* Child(Tween tween, const char* what) const;
};

}  // namespace engine
