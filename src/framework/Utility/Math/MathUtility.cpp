/*
 * Draws random numbers and maps, rounds and combines floats, keeping no state of its own. The
 * integer draws check their bounds before asking the engine; the fractional draws check mapToOne
 * first, then scale an integer draw. Percentage01 and Remap both limit their input through Clamp.
 */
#include "framework/Utility/Math/MathUtility.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/platform/Random.h"

namespace vantry::Commons::Utility::Math {
namespace {

// The engine's "approximately zero": only zero and the tiniest denormals count.
bool ApproximatelyZero(float p) {
  const float magnitude = std::fabs(p);
  // The relative term never exceeds the magnitude itself, so the fixed term decides: a value
  // counts as zero when it is below eight times the smallest denormal.
  return magnitude < std::fmax(1e-6f * magnitude, std::numeric_limits<float>::denorm_min() * 8.0f);
}

void CheckMapToOne(int mapToOne, int largest) {
  if (mapToOne <= 0 || mapToOne > largest) {
    throw std::invalid_argument("mapToOne must be positive and at most " + std::to_string(largest) + ", was " +
                                std::to_string(mapToOne));
  }
}

}  // namespace

int MathUtility::NextRandom(int min, int max) {
  if (min > max) {
    throw std::invalid_argument("NextRandom: min (" + std::to_string(min) + ") is greater than max (" +
                                std::to_string(max) + ")");
  }
  return engine::Random::Range(min, max);
}

int MathUtility::NextRandom(int max) {
  if (max < 0) {
    throw std::invalid_argument("NextRandom: max must not be negative, was " + std::to_string(max));
  }
  return engine::Random::Range(0, max);
}

float MathUtility::NextRandomZeroOne(int mapToOne) {
  // The upper bound of the draw is exclusive, so mapToOne + 1 must still fit an int. With mapToOne
  // 4 the draw is 0 to 4 and the result 0, 0.25, 0.5, 0.75 or 1.
  CheckMapToOne(mapToOne, std::numeric_limits<int>::max() - 1);
  return static_cast<float>(NextRandom(0, mapToOne + 1)) / static_cast<float>(mapToOne);
}

float MathUtility::NextRandomMinusPlusOne(int mapToOne) {
  // Here 2 * mapToOne + 1 must fit an int, which halves the limit. With mapToOne 2 the results are
  // -1, -0.5, 0, 0.5 and 1.
  CheckMapToOne(mapToOne, (std::numeric_limits<int>::max() - 1) / 2);
  return static_cast<float>(NextRandom(0, 2 * mapToOne + 1)) / static_cast<float>(mapToOne) - 1.0f;
}

int MathUtility::RandomIndex(std::span<const float> probabilities) {
  const float v = engine::Random::Value();
  float sum = 0.0f;
  for (std::size_t i = 0; i < probabilities.size(); ++i) {
    // Without this skip, a draw of exactly 0 would pick a leading zero weight, because 0 <= 0
    // holds. For weights 0, 0.3, 0.7 a draw of 0 gives index 1 and a draw of 0.5 gives index 2.
    if (ApproximatelyZero(probabilities[i])) {
      continue;
    }
    sum += probabilities[i];
    if (v <= sum) {
      return static_cast<int>(i);
    }
  }
  // Reached when the weights add up to less than the draw, as 0.2 and 0.3 do for a draw of 0.9.
  return static_cast<int>(probabilities.size()) - 1;
}

float MathUtility::Clamp(float f, float min, float max) {
  // A NaN fails both comparisons and comes back unchanged.
  if (f <= min) {
    return min;
  }
  if (f >= max) {
    return max;
  }
  return f;
}

float MathUtility::Percentage01(float val, float max) { return Clamp(val, 0.0f, max) / max; }

float MathUtility::Remap(float inputRangeStart, float inputRangeEnd, float currentInput, float outputRangeStart,
                         float outputRangeEnd) {
  float t = 0.0f;
  // Guards the division. A reversed range works too: 7.5 in the range 10 to 0 gives t = 0.25.
  if (inputRangeEnd != inputRangeStart) {
    t = Clamp((currentInput - inputRangeStart) / (inputRangeEnd - inputRangeStart), 0.0f, 1.0f);
  }
  return outputRangeStart + (outputRangeEnd - outputRangeStart) * t;
}

float MathUtility::TruncateFloat(float baseFloat, int decimals) {
  // At most one of the two loops runs, depending on the sign of decimals. With 1 decimal, 1.25
  // scales to 12.5, rounds to 12 and gives about 1.2.
  float factor = 1.0f;
  for (int i = 0; i < decimals; ++i) {
    factor *= 10.0f;
  }
  for (int i = 0; i > decimals; --i) {
    factor *= 0.1f;
  }
  const float scaled = baseFloat * factor;
  // nearbyint rounds ties to even in the default rounding mode.
  double rounded = std::nearbyint(static_cast<double>(scaled));
  constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
  // NaN must be handled before the limits, since fmax would drop it and return kLowest.
  if (std::isnan(rounded)) {
    rounded = 0.0;
  }
  // Converting an out-of-range double to int32_t is undefined, so the limits come before the cast.
  rounded = std::fmin(std::fmax(rounded, kLowest), kHighest);
  return static_cast<float>(static_cast<std::int32_t>(rounded)) / factor;
}

float MathUtility::IntPower(float number, int power) {
  float result = 1.0f;
  if (power > 0) {
    for (int i = 0; i < power; ++i) {
      result *= number;
    }
  } else {
    // Power 0 also lands here, but the loop does not run and the result is 1. For 2 to the power
    // -3, 0.5 is multiplied three times to 0.125. The 64-bit count lets the lowest int be negated.
    const float inverse = 1.0f / number;
    for (std::int64_t i = 0; i < -static_cast<std::int64_t>(power); ++i) {
      result *= inverse;
    }
  }
  return result;
}

float MathUtility::Max(std::span<const float> values) {
  if (values.empty()) {
    throw std::invalid_argument("Max needs at least one value");
  }
  float largest = values[0];
  for (std::size_t i = 1; i < values.size(); ++i) {
    if (values[i] > largest) {
      largest = values[i];
    }
  }
  return largest;
}

glm::vec3 MathUtility::SpringVelocity(glm::vec3 equilibriumPosition, glm::vec3 currentPosition,
                                      glm::vec3 currentVelocity, float bounciness, float damping, float scale,
                                      float deltaTime) {
  const glm::vec3 displacement = (currentPosition - equilibriumPosition) * scale;
  const glm::vec3 velocity = currentVelocity - displacement * (deltaTime * bounciness);
  // Damping scales the speed after the spring's pull has been added. The position is not advanced
  // here; that is left to the caller.
  return velocity * (1.0f - deltaTime * damping);
}

}  // namespace vantry::Commons::Utility::Math
