/*
 * Turns the sequence's own loop and position into positions of its children. Render eases the
 * position, resets the items when the loop changes, then walks them forwards or backwards
 * depending on where the last pass ended. Children are moved by the difference to their own
 * elapsed time, so they keep their own delay, ease and loops. Callbacks can change the sequence in
 * the middle of a walk, so each step checks whether the pass is still current.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

namespace engine {
namespace {

bool IsAlive(const TweenCore& tween) { return !tween.isAlive || tween.isAlive(); }

}  // namespace

SequenceCore::SequenceCore() : TweenCore(0.0f) { ease = Ease::Linear; }

void SequenceCore::Insert(float at, TweenCore* child) {
  at = std::max(at, 0.0f);
  child->parent = this;
  // An endless child has no finite length to extend the timeline by.
  if (child->loops < 0) child->loops = 1;
  items_.push_back({at, child, {}, false, false});
  children_.push_back(child);
  lastInsert_ = at;
  ExtendTo(at + child->FullDuration());
}

void SequenceCore::InsertCallback(float at, Callback callback) {
  at = std::max(at, 0.0f);
  items_.push_back({at, nullptr, std::move(callback), false, false});
  lastInsert_ = at;
  ExtendTo(at);
}

void SequenceCore::ExtendTo(float end) { duration = std::max(duration, end); }

void SequenceCore::MarkKilled() {
  TweenCore::MarkKilled();
  for (TweenCore* child : children_) child->MarkKilled();
}

void SequenceCore::Render(int loop, float position) {
  const float seqPos = EasedProgress(loop, position) * duration;
  const std::uint32_t version = Version();
  // A callback may kill or rewind this sequence; going on with the old seqPos would then overwrite
  // the new state.
  auto stale = [&] { return killed || Version() != version; };
  const bool firing = !AdvancingBackwards();

  if (loop != renderedLoop_) {
    // Going last first lets the earliest of several children on one value write its start last.
    // Yoyo skips this, because its next loop runs on from where the last one ended.
    if (loopType != LoopType::Yoyo) {
      // A new loop starts from the beginning: children back to their start values, last first.
      for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->tween && it->tween->StartedUp() && IsAlive(*it->tween)) it->tween->RewindNow();
        it->reached = false;
      }
      // Without this, a 3 second sequence going from 3 to 0.2 in its next loop would look like a
      // backward move.
      renderedPosition_ = 0.0f;
    }
    for (Item& item : items_) item.fired = false;
    renderedLoop_ = loop;
  }

  auto renderChild = [&](Item& item) {
    TweenCore& child = *item.tween;
    if (!IsAlive(child)) return;
    const float local = std::clamp(seqPos - item.start, 0.0f, child.FullDuration());
    const float delta = local - child.Elapsed();
    // A child starting at 1 with 0.2 elapsed gets a delta of 0.3 at seqPos 1.5. The second test
    // lets a child start up when its start is hit exactly and the delta is 0.
    if (delta != 0.0f || (!item.reached && seqPos >= item.start)) {
      if (seqPos >= item.start) item.reached = true;
      if (delta < 0.0f || item.reached) child.Advance(delta);
    }
  };

  if (seqPos >= renderedPosition_) {
    // Index loop: a callback may not add items, but be safe against it anyway.
    for (size_t i = 0; i < items_.size(); ++i) {
      Item& item = items_[i];
      if (item.tween) {
        // A child whose start is still ahead has a local time and an elapsed time of 0, so it is
        // not advanced and does not read its start value early.
        renderChild(item);
      } else if (firing && !item.fired && seqPos >= item.start) {
        item.fired = true;
        if (item.callback) item.callback();
      }
      if (stale()) return;
    }
  } else {
    // Reverse order undoes later items first, so where children share a value the earliest one's
    // start remains.
    for (size_t i = items_.size(); i-- > 0;) {
      Item& item = items_[i];
      if (seqPos < item.start) {
        // Back before it: it shows its start, and playing forward over it runs it again.
        if (item.tween && item.tween->StartedUp() && IsAlive(*item.tween)) item.tween->RewindNow();
        item.fired = false;
        item.reached = false;
      } else if (item.tween && item.tween->StartedUp()) {
        renderChild(item);
      }
      if (stale()) return;
    }
  }
  // Passes cut short by stale() do not get here, so an outdated seqPos is not recorded.
  renderedPosition_ = seqPos;
}

}  // namespace engine
