// Random helpers of the level world; draws come from the process-wide engine::Random unless a
// generator is given, so seeded runs repeat them.
#pragma once
#include <span>
#include <utility>

namespace vantry::Game::Utility {

class RandomUtility {
 public:
  RandomUtility() = delete;

  // 1 when a uniform draw is below 0.5, else -1.
  static int RandomSign();

  // In-place back-to-front swap shuffle: n := length; while n > 1: k := rng(n) with 0 <= k < n,
  // n := n - 1, swap elements n and k. rng is any callable int(int n). Arrays shorter than 2
  // draw nothing.
  template <class Rng, class T>
  static void Shuffle(Rng&& rng, std::span<T> array) {
    int n = static_cast<int>(array.size());
    while (n > 1) {
      const int k = rng(n);
      --n;
      std::swap(array[static_cast<size_t>(n)], array[static_cast<size_t>(k)]);
    }
  }
};

}  // namespace vantry::Game::Utility
