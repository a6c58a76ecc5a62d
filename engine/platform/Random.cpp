#include "engine/platform/Random.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {
namespace {

constexpr float kValueSteps = 16777215.0f;  // 2^24 - 1: every step is exact in a float

struct State {
  std::mt19937 generator{std::random_device{}()};
  Random::Source source;
};

State& Current() {
  static State state;
  return state;
}

std::uint32_t NextWord() {
  State& state = Current();
  if (state.source) {
    return state.source();
  }
  return static_cast<std::uint32_t>(state.generator());
}

}  // namespace

void Random::SetSeed(std::uint32_t seed) { Current().generator.seed(seed); }

float Random::Value() { return static_cast<float>(NextWord() >> 8) / kValueSteps; }

float Random::Range(float min, float max) {
  const float value = min + (max - min) * Value();
  // Rounding can step just past an end; keep the promise of [min, max].
  return std::clamp(value, std::min(min, max), std::max(min, max));
}

glm::vec3 Random::InsideUnitSphere() {
  glm::vec3 p(0.0f);
  for (int draw = 0; draw < 16; ++draw) {
    p = {Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
  return glm::normalize(p);  // outside the sphere, so never zero
}

int Random::Range(int min, int max) {
  if (max <= min) {
    return min;
  }
  // Multiply-and-shift keeps larger words on larger results; rejecting the few low products that
  // would favour some results keeps every value equally likely.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  std::uint64_t product = NextWord() * span;
  if ((product & 0xFFFFFFFFu) < span) {
    const std::uint64_t threshold = ((std::uint64_t{1} << 32) - span) % span;
    while ((product & 0xFFFFFFFFu) < threshold) {
      product = NextWord() * span;
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(product >> 32));
}

void Random::SetSource(Source source) { Current().source = std::move(source); }

std::uint32_t Random::WordForValue(float value) {
  const double clamped = std::clamp(static_cast<double>(value), 0.0, 1.0);
  // The low byte, unused by Value(), is set so that integer draws keep the word (a word of 0
  // would be rejected for most spans).
  return (static_cast<std::uint32_t>(std::floor(clamped * kValueSteps)) << 8) | 0xFFu;
}

}  // namespace engine
