// An input source fed by the test: events queued with Push are returned by the next Poll.
#pragma once
#include <vector>

#include "engine/input/InputSource.h"

namespace fakes {

class FakeInputSource final : public engine::InputSource {
 public:
  void Push(engine::InputEvent event) { queued_.push_back(event); }
  void SetTouchSupported(bool touch) { touch_ = touch; }

  std::span<const engine::InputEvent> Poll(double gameTime) override {
    lastPollTime = gameTime;
    delivered_.swap(queued_);
    queued_.clear();
    return delivered_;
  }
  bool TouchSupported() const override { return touch_; }

  double lastPollTime = -1.0;

 private:
  std::vector<engine::InputEvent> queued_;
  std::vector<engine::InputEvent> delivered_;
  bool touch_ = false;
};

}  // namespace fakes
