// The process-wide random source: one seeded generator behind every random draw of the game, so
// a run with the same seed (--seed) draws the same numbers. Main thread only.
#pragma once
#include <cstdint>
#include <functional>

#include <glm/vec3.hpp>

namespace engine {

class Random {
 public:
  // Restarts the generator from `seed`; the draws after it depend on the seed alone.
  static void SetSeed(std::uint32_t seed);

  // Uniform float in [min, max], both ends included.
  static float Range(float min, float max);
  // Uniform integer in [min, max): max is excluded; returns min when max <= min.
  static int Range(int min, int max);
  // Uniform float in [0, 1], both ends included.
  static float Value();
  // A uniform point inside the unit sphere (|p| <= 1), drawn by rejection from the cube; after
  // 16 draws outside (a test's source can keep to the corners) the last draw is pulled onto the
  // sphere.
  static glm::vec3 InsideUnitSphere();

  // Tests replace the generator with a source of raw 32-bit words (nullptr restores the seeded
  // generator, continuing where it was). Value() maps the word's top 24 bits onto [0, 1]; an
  // integer Range maps larger words onto larger results.
  using Source = std::function<std::uint32_t()>;
  static void SetSource(Source source);

  // The raw word whose Value() is the largest draw not above `value` (0..1), and whose integer
  // Range(min, max) is min + floor(that draw * (max - min)), at most max - 1: lets a test choose.
  static std::uint32_t WordForValue(float value);
};

}  // namespace engine
