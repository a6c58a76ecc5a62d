// The small helpers of the level world: nearest point on a segment, sign and shuffle draws, and
// the nearest hit of a cast.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "fakes/EngineFixture.h"
#include "fakes/ScriptedRandom.h"
#include "framework/Utility/FrameworkError.h"
#include "gameplay/Utility/RandomUtility.h"
#include "gameplay/Utility/RaycastUtility.h"
#include "gameplay/Utility/Vector3Utility.h"

namespace {

using vantry::Commons::Utility::FrameworkError;
using vantry::Game::Utility::RandomUtility;
using vantry::Game::Utility::RaycastUtility;
using vantry::Game::Utility::Vector3Utility;

// The slanted case can be followed by hand. The direction is (0, 2, 2) and the offset of the point
// is (0, 2, 0), so the projection is 4 / 8 = 0.5 and the answer is (1, 2, 2). The zero-length case
// has a squared length of 0, where that division has no usable result, so the start is expected
// instead.
TEST(Vector3UtilityTest, ClosestPointOnLineSegmentClampsToTheEndsAndAPointSegmentGivesItsStart) {
  const struct {
    const char* label;
    glm::vec3 start, end, point, expected;
  } cases[] = {
      {"behind the start", {0, 0, 0}, {10, 0, 0}, {-5, 3, 0}, {0, 0, 0}},
      {"beyond the end", {0, 0, 0}, {10, 0, 0}, {14, -2, 1}, {10, 0, 0}},
      {"beside the middle", {0, 0, 0}, {10, 0, 0}, {4, 7, -1}, {4, 0, 0}},
      {"on a slanted segment", {1, 1, 1}, {1, 3, 3}, {1, 3, 1}, {1, 2, 2}},
      {"zero-length segment", {2, 5, -1}, {2, 5, -1}, {9, 9, 9}, {2, 5, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const glm::vec3 p = Vector3Utility::ClosestPointOnLineSegment(c.start, c.end, c.point);
    EXPECT_NEAR(p.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(p.z, c.expected.z, 1e-5f);
  }
}

// RandomSign takes no generator, so the scripted draws have to be in place before the first call.
// Each call uses up one of them in order: 0.0 and 0.49 give plus, 0.51 and 1.0 give minus. A draw
// of exactly 0.5 is not pinned here.
TEST(RandomUtilityTest, RandomSignIsPlusBelowOneHalf) {
  fakes::ScriptedRandom random({0.0f, 0.49f, 0.51f, 1.0f});
  EXPECT_EQ(RandomUtility::RandomSign(), 1);
  EXPECT_EQ(RandomUtility::RandomSign(), 1);
  EXPECT_EQ(RandomUtility::RandomSign(), -1);
  EXPECT_EQ(RandomUtility::RandomSign(), -1);
}

TEST(RandomUtilityTest, ShuffleSwapsFromTheBackAndShortArraysDrawNothing) {
  std::vector<int> asked;
  std::vector<int> answers = {0, 0, 1};  // for n = 4, 3, 2
  auto rng = [&](int n) {
    // The request is noted before the answer is looked up, so the length of the record less one is
    // the index of the answer that belongs to this draw.
    asked.push_back(n);
    return answers[asked.size() - 1];
  };
  std::array<char, 4> letters{'a', 'b', 'c', 'd'};
  RandomUtility::Shuffle(rng, std::span<char>(letters));
  // n=4,k=0: swap 3,0 -> dbca; n=3,k=0: swap 2,0 -> cbda; n=2,k=1: swap 1,1 -> cbda.
  EXPECT_EQ(std::string(letters.begin(), letters.end()), "cbda");
  // The bounds fall from 4 to 2. A draw from one candidate would have a single possible outcome,
  // so it is not made.
  EXPECT_EQ(asked, (std::vector<int>{4, 3, 2}));

  // Clearing the record also restarts the answers, and it lets the check below prove that neither
  // short span asked for a draw.
  asked.clear();
  std::array<int, 1> one{7};
  RandomUtility::Shuffle(rng, std::span<int>(one));
  RandomUtility::Shuffle(rng, std::span<int>());
  EXPECT_EQ(one[0], 7);
  EXPECT_TRUE(asked.empty());
}

class RaycastUtilityTest : public testing_support::EngineFixture {
 protected:
  engine::Collider* Collider(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<engine::BoxCollider>();
  }
};

TEST_F(RaycastUtilityTest, NearestHitAmongTheCountedEntriesSkippingEmptyOnesFirstOfEqualsWins) {
  engine::Collider* a = Collider("a");
  engine::Collider* b = Collider("b");
  engine::Collider* c = Collider("c");
  // The empty entry at 1.0 is nearer than a and b, so it would win the shorter counts if it were
  // not skipped. The collider c is listed twice: at 3.0 it ties with b, and at 0.5 it wins once
  // the fifth entry is counted.
  const engine::RaycastHit hits[] = {{a, 5.0f}, {nullptr, 1.0f}, {b, 3.0f}, {c, 3.0f}, {c, 0.5f}};
  const struct {
    const char* label;
    std::optional<int> count;
    engine::Collider* expected;
  } cases[] = {
      {"all entries", std::nullopt, c},
      {"the first four: b before its equal c", 4, b},
      {"the first two: the empty one is skipped", 2, a},
      {"none counted", 0, nullptr},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.label);
    const engine::RaycastHit best = RaycastUtility::GetClosestDistanceRaycastHit(hits, cs.count);
    EXPECT_EQ(best.collider, cs.expected);
    // The result is also kept in a static field. The count of zero runs after a case that left a
    // there, so this check fails if the old hit is not cleared.
    EXPECT_EQ(RaycastUtility::closestRaycastHit.collider, cs.expected);
  }
  // A buffer that holds nothing but empty entries is valid and gives an empty hit, unlike the
  // buffer without entries in the next test.
  const engine::RaycastHit onlyEmpty[] = {{nullptr, 2.0f}};
  EXPECT_EQ(RaycastUtility::GetClosestDistanceRaycastHit(onlyEmpty).collider, nullptr);
}

TEST_F(RaycastUtilityTest, AnEmptyBufferIsAnError) {
  try {
    RaycastUtility::GetClosestDistanceRaycastHit({});
    ADD_FAILURE() << "an empty buffer gave a hit";
  } catch (const FrameworkError& e) {
    EXPECT_STREQ(e.what(), "Raycast hits array can not be null or empty for distance comparison");
  }
}

}  // namespace
