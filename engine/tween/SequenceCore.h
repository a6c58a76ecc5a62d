// The timeline of a sequence: child tweens and callbacks placed at times, rendered in the order
// they were added. Children start up (read their start values) when the sequence first reaches
// them. Owned by Tweens, built through the Sequence handle.
#pragma once
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

class SequenceCore final : public TweenCore {
 public:
  SequenceCore();

  // The child belongs to the sequence from now on; endless children run one loop.
  void Insert(float at, TweenCore* child);
  void InsertCallback(float at, Callback callback);
  // Extends the sequence to at least `end` seconds.
  void ExtendTo(float end);

  float LastInsertTime() const { return lastInsert_; }
  const std::vector<TweenCore*>& Children() const { return children_; }

  void MarkKilled() override;

 protected:
  void Render(int loop, float position) override;
  bool RendersEachLoop() const override { return true; }

 private:
  struct Item {
    float start = 0.0f;
    TweenCore* tween = nullptr;  // or a callback
    Callback callback;
    bool fired = false;
    bool reached = false;
  };
  std::vector<Item> items_;
  std::vector<TweenCore*> children_;
  float lastInsert_ = 0.0f;
  float renderedPosition_ = 0.0f;
  int renderedLoop_ = 0;
};

}  // namespace engine
