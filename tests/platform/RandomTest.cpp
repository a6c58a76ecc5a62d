#include <gtest/gtest.h>

#include <set>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/platform/Random.h"
#include "fakes/ScriptedRandom.h"

namespace {

std::vector<float> DrawMixed(std::uint32_t seed) {
  engine::Random::SetSeed(seed);
  std::vector<float> draws;
  for (int i = 0; i < 50; ++i) {
    draws.push_back(engine::Random::Value());
    draws.push_back(engine::Random::Range(-3.0f, 7.0f));
    draws.push_back(static_cast<float>(engine::Random::Range(-5, 5)));
  }
  return draws;
}

}  // namespace

TEST(Random, SameSeedRepeatsTheSameDraws) {
  EXPECT_EQ(DrawMixed(1234), DrawMixed(1234));
  EXPECT_NE(DrawMixed(1234), DrawMixed(1235));
}

TEST(Random, IntegerRangeExcludesMaxAndReachesEveryOtherValue) {
  engine::Random::SetSeed(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int value = engine::Random::Range(-2, 3);
    ASSERT_GE(value, -2);
    ASSERT_LT(value, 3);
    seen.insert(value);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(Random, IntegerRangeCoversTheWholeIntRangeWithoutOverflow) {
  engine::Random::SetSeed(9);
  for (int i = 0; i < 100; ++i) {
    const int value = engine::Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(value, std::numeric_limits<int>::max());
  }
}

TEST(Random, EmptyOrCrossedIntegerRangeGivesMin) {
  EXPECT_EQ(engine::Random::Range(4, 4), 4);
  EXPECT_EQ(engine::Random::Range(4, 1), 4);
}

TEST(Random, FloatDrawsIncludeBothEnds) {
  fakes::ScriptedRandom script({0.0f, 1.0f, 0.0f, 1.0f});
  EXPECT_EQ(engine::Random::Value(), 0.0f);
  EXPECT_EQ(engine::Random::Value(), 1.0f);
  EXPECT_EQ(engine::Random::Range(2.0f, 5.0f), 2.0f);
  EXPECT_EQ(engine::Random::Range(2.0f, 5.0f), 5.0f);
}

TEST(Random, PointsInsideTheUnitSphereStayInsideEvenWhenTheSourceKeepsToACorner) {
  engine::Random::SetSeed(7);
  for (int i = 0; i < 200; ++i) ASSERT_LE(glm::length(engine::Random::InsideUnitSphere()), 1.0f + 1e-6f);
  fakes::ScriptedRandom corner(std::vector<float>(48, 1.0f));  // every draw at (1, 1, 1)
  const glm::vec3 p = engine::Random::InsideUnitSphere();
  EXPECT_NEAR(glm::length(p), 1.0f, 1e-6f);
  EXPECT_GT(p.x, 0);
}
