// Replaces engine::Random's generator for one test scope with a scripted list of draws, then
// restores the seeded generator. Each entry is the Value() that one draw should produce.
#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/platform/Random.h"

namespace fakes {

class ScriptedRandom {
 public:
  explicit ScriptedRandom(std::vector<float> values) : values_(std::move(values)) {
    engine::Random::SetSource([this] {
      if (next_ >= values_.size()) {
        throw std::logic_error("ScriptedRandom ran out of scripted draws");
      }
      return engine::Random::WordForValue(values_[next_++]);
    });
  }
  ScriptedRandom(const ScriptedRandom&) = delete;
  ScriptedRandom& operator=(const ScriptedRandom&) = delete;
  ~ScriptedRandom() { engine::Random::SetSource(nullptr); }

  std::size_t Draws() const { return next_; }

 private:
  std::vector<float> values_;
  std::size_t next_ = 0;
};

}  // namespace fakes
