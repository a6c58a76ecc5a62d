/*
 * Exercises the static number helpers: grid-based random draws, weighted picks, clamping,
 * remapping, rounding, integer powers and a spring step. Random input is made repeatable in two
 * ways, a fixed engine seed for the grid draws and a scripted draw for the weighted picks. Bad
 * bounds and empty input are expected to throw std::invalid_argument, while numbers outside a
 * range are expected to stop at its edge.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "fakes/ScriptedRandom.h"
#include "framework/Utility/Math/MathUtility.h"

using vantry::Commons::Utility::Math::MathUtility;

TEST(MathUtility, ZeroOneDrawsLieOnTheGrid) {
  engine::Random::SetSeed(3);
  std::set<float> seen;
  // The argument is the number of steps, so 4 gives k/4 for k from 0 to 4 with both ends included.
  // These fractions are exact in binary, which lets the set compare floats for equality.
  for (int i = 0; i < 500; ++i) seen.insert(MathUtility::NextRandomZeroOne(4));
  EXPECT_EQ(seen, (std::set<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
  std::set<float> signedSeen;
  for (int i = 0; i < 500; ++i) signedSeen.insert(MathUtility::NextRandomMinusPlusOne(2));
  EXPECT_EQ(signedSeen, (std::set<float>{-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}));
}

TEST(MathUtility, BadRandomBoundsThrowInsteadOfDividingByZero) {
  EXPECT_THROW(MathUtility::NextRandomZeroOne(0), std::invalid_argument);
  EXPECT_THROW(MathUtility::NextRandomMinusPlusOne(-1), std::invalid_argument);
  EXPECT_THROW(MathUtility::NextRandom(5, 4), std::invalid_argument);
  EXPECT_THROW(MathUtility::NextRandom(-1), std::invalid_argument);
  // Equal bounds are a valid range holding one value; only crossed bounds throw.
  EXPECT_EQ(MathUtility::NextRandom(4, 4), 4);
}

TEST(MathUtility, RandomIndexFollowsTheRunningSumOfWeights) {
  struct Case {
    std::vector<float> weights;
    float draw;
    int expected;
  };
  const Case cases[] = {
      {{0.0f, 0.5f, 0.5f}, 0.0f, 1},  // a zero weight is never chosen, even for a draw of 0
      {{0.0f, 0.5f, 0.5f}, 0.5f, 1},  // a draw equal to the running sum stops there
      {{0.0f, 0.5f, 0.5f}, 0.51f, 2},
      {{0.2f, 0.2f}, 0.2f, 0},
      {{0.2f, 0.2f}, 0.3f, 1},
      {{0.2f, 0.2f}, 0.9f, 1},  // past the total: the last index
      {{0.6f, -0.3f, 0.5f}, 0.7f, 2},  // a negative weight lowers the sum
      {{}, 0.5f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    // Each case scripts its own single draw. The draw is not scaled by the total: for {0.2, 0.2} a
    // scaled 0.3 would be 0.12 and pick index 0. For {0.6, -0.3, 0.5} the sums run 0.6, 0.3, 0.8,
    // so 0.7 first fits at index 2.
    fakes::ScriptedRandom script({c.draw});
    EXPECT_EQ(MathUtility::RandomIndex(c.weights), c.expected);
  }
}

TEST(MathUtility, ClampPercentageAndRemapHandleTheirEdges) {
  // The lower bound is tested first: 5 is not below 3 but is above 1, giving 1, while 2 is below 3
  // and gives 3.
  EXPECT_EQ(MathUtility::Clamp(5, 3, 1), 1);  // crossed bounds
  EXPECT_EQ(MathUtility::Clamp(2, 3, 1), 3);
  EXPECT_EQ(MathUtility::Clamp(2, 1, 3), 2);
  EXPECT_EQ(MathUtility::Percentage01(15, 10), 1);
  EXPECT_EQ(MathUtility::Percentage01(-2, 10), 0);
  EXPECT_TRUE(std::isnan(MathUtility::Percentage01(3, 0)));
  // An empty source range gives the start of the target range, on whichever side x lies.
  for (float x : {-4.0f, 5.0f, 9.0f}) EXPECT_EQ(MathUtility::Remap(5, 5, x, 2, 8), 2);
  EXPECT_EQ(MathUtility::Remap(0, 10, 20, 0, 1), 1);
  EXPECT_EQ(MathUtility::Remap(0, 10, -3, 0, 1), 0);
  EXPECT_EQ(MathUtility::Remap(0, 10, 2.5f, 10, 30), 15);
}

TEST(MathUtility, TruncateFloatRoundsHalfToEven) {
  struct Case {
    float value;
    int decimals;
    float expected;
  };
  // Negative decimals scale by a float 0.1 per place, so their results carry its error.
  for (const Case& c : {Case{2.5f, 0, 2.0f}, Case{3.5f, 0, 4.0f}, Case{-1.27f, 1, -1.3f}, Case{0.125f, 2, 0.12f},
                        Case{7.0f, 3, 7.0f}, Case{1260.0f, -2, 1300.0f}, Case{1240.0f, -2, 1200.0f}}) {
    SCOPED_TRACE(c.value);
    EXPECT_NEAR(MathUtility::TruncateFloat(c.value, c.decimals), c.expected, 1e-3f);
  }
}

TEST(MathUtility, TruncateFloatSaturatesBeyondTheIntegerRange) {
  // The scaled value passes through an integer, so 3e9 stops at the int limit instead of wrapping.
  EXPECT_FLOAT_EQ(MathUtility::TruncateFloat(3e9f, 0), 2147483647.0f);
  EXPECT_FLOAT_EQ(MathUtility::TruncateFloat(-3e9f, 0), -2147483648.0f);
}

TEST(MathUtility, IntPowerMaxAndSpring) {
  EXPECT_EQ(MathUtility::IntPower(3, 0), 1);
  EXPECT_EQ(MathUtility::IntPower(2, 5), 32);
  EXPECT_FLOAT_EQ(MathUtility::IntPower(2, -2), 0.25f);
  const std::vector<float> values{1, 7, 7, 3};
  EXPECT_EQ(MathUtility::Max(values), 7);
  EXPECT_THROW(MathUtility::Max(std::span<const float>{}), std::invalid_argument);
  const glm::vec3 v = MathUtility::SpringVelocity({0, 0, 0}, {1, 0, 0}, {0, 2, 0}, 10, 0.5f, 2, 0.1f);
  // d = (2,0,0); v' = (0,2,0) - d * 1 = (-2,2,0); * (1 - 0.05)
  EXPECT_FLOAT_EQ(v.x, -1.9f);
  EXPECT_FLOAT_EQ(v.y, 1.9f);
  EXPECT_FLOAT_EQ(v.z, 0.0f);
}
