// Small numeric helpers of the framework and its random draws; every draw comes from the
// process-wide engine::Random, so a seeded run repeats them. Main thread only.
#pragma once
#include <glm/vec3.hpp>
#include <span>

namespace vantry::Commons::Utility::Math {

class MathUtility {
 public:
  static constexpr double FloatingEqualityTolerance = 1e-10;

  // Uniform integer in [min, max); throws std::invalid_argument when min > max.
  static int NextRandom(int min, int max);
  // Uniform integer in [0, max); throws std::invalid_argument when max < 0.
  static int NextRandom(int max);
  // k / mapToOne for a uniform k in [0, mapToOne]: 0, 1/mapToOne, ..., 1. mapToOne must be positive.
  static float NextRandomZeroOne(int mapToOne);
  // k / mapToOne - 1 for a uniform k in [0, 2 mapToOne]: -1 ... 1 in steps of 1/mapToOne.
  static float NextRandomMinusPlusOne(int mapToOne);
  // Weighted index: draws v in [0, 1] and returns the first index whose running sum of weights
  // (zero weights skipped, nothing normalised) reaches v, else the last index (-1 when empty).
  static int RandomIndex(std::span<const float> probabilities);

  // min when f <= min, else max when f >= max, else f (crossed bounds give max).
  static float Clamp(float f, float min, float max);
  // val clamped to [0, max], divided by max.
  static float Percentage01(float val, float max);
  // currentInput's place in the input range (clamped to [0, 1]; 0 for an empty range) mapped
  // onto the output range.
  static float Remap(float inputRangeStart, float inputRangeEnd, float currentInput, float outputRangeStart,
                     float outputRangeEnd);
  // Rounds (ties to even) to `decimals` places; negative decimals round to tens, hundreds...
  // A scaled value beyond the 32-bit range saturates there.
  static float TruncateFloat(float baseFloat, int decimals);
  static float IntPower(float number, int power);
  // The largest element (the first of equals); throws std::invalid_argument for an empty list.
  static float Max(std::span<const float> values);
  // The next velocity of a damped spring over one frame of deltaTime seconds.
  static glm::vec3 SpringVelocity(glm::vec3 equilibriumPosition, glm::vec3 currentPosition,
                                  glm::vec3 currentVelocity, float bounciness, float damping, float scale,
                                  float deltaTime);
};

}  // namespace vantry::Commons::Utility::Math
