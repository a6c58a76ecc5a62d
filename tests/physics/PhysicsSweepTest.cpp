// The rider's stick against rail strips: no tunnelling at any speed, no bounce, the exact face
// normal at rest and a smooth normal over a crest.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/MathHelpers.h"
#include "engine/physics/World.h"
#include "fakes/CaseNames.h"
#include "fakes/PhysicsDescs.h"
#include "fakes/RecordingContactListener.h"
#include "fakes/TestMeshes.h"

namespace {

using namespace engine;
using namespace engine::physics;
using palomir::testing::BodyAt;
using palomir::testing::Desc;

// At 250 units a second one step covers 250 * 0.02 = 5 units, five times the strips' thickness of
// 1. Looking only at where the stick ends each step would miss them.
constexpr float kDt = 0.02f;
constexpr float kRadius = 0.2f;

// Velocity and pose are read from the body. The stick's own id is needed only to tilt it relative
// to the body.
struct Rider {
  BodyId body;
  ColliderId stick;
};

// The rider takes ids 1 and 2 and the strips take 10, so the listener's "begin 10" names the
// strip. The stick lies along x, across the strip's width.
Rider MakeRider(World& world, const Vector3& position, float stickLength) {
  Rider r;
  r.body = world.CreateBody(BodyAt(1, position));
  r.stick = world.CreateCapsule(Desc(2, r.body), kRadius, stickLength, 0);
  return r;
}

struct SweepCase {
  float speed;
  float angleDegrees;  // below the horizontal, toward +z
  float stickLength;   // 0: a sphere
};

class StripSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(StripSweep, NeverPassesThroughAOneUnitStripAndLandsWithoutBounce) {
  const SweepCase c = GetParam();
  World world;
  palomir::testing::RecordingContactListener listener;
  world.SetListener(&listener);
  // A strip 4.8 wide and 1 thick, its top at y = 0, long enough for the slide after landing.
  world.CreateMesh(Desc(10), palomir::testing::BoxMesh({-2.4f, -1, -10}, {2.4f, 0, 400}));
  const float a = glm::radians(c.angleDegrees);
  const Vector3 velocity = c.speed * Vector3(0, -std::sin(a), std::cos(a));
  // Starts 2.5 steps of fall plus 0.02 above contact, so the hit comes inside a step, not at its
  // end. At speed 250 straight down the gap is 12.52: two steps take 10 and the third meets the
  // face about half way. At speed 1 and 10 degrees the extra 0.02 costs almost six more steps,
  // still within the loop's 12.
  const float startHeight = kRadius + 0.02f + 2.5f * c.speed * std::sin(a) * kDt;
  Rider rider = MakeRider(world, {0, startHeight, 0}, c.stickLength);
  world.SetVelocity(rider.body, velocity);
  bool landed = false;
  for (int step = 0; step < 12; ++step) {
    world.Step(kDt);
    const Vector3 p = world.BodyPose(rider.body).position;
    // Guards the setup: past z = 400 there is no strip left to hold the rider. The fastest slide,
    // about 246 units a second, covers only some 59 units in 12 steps.
    ASSERT_LT(p.z, 399.0f);
    ASSERT_GE(p.y, kRadius - 1e-4f) << "step " << step << " at speed " << c.speed;
    // Stays true once set, so a rider that lifts off in a later step fails the checks below as
    // well.
    if (p.y <= kRadius + World::kSkin + 1e-4f) landed = true;
    if (landed) {
      EXPECT_NEAR(world.Velocity(rider.body).y, 0.0f, 1e-4f) << "bounced or sank at step " << step;
      EXPECT_NEAR(p.y, kRadius, 2 * World::kSkin);
    }
  }
  // Without this a rider that never reached the strip would pass, since the landing checks in the
  // loop would not have run.
  ASSERT_TRUE(landed);
  EXPECT_EQ(listener.Take().front(), "begin 10");
  // The slide keeps the speed along the strip.
  EXPECT_NEAR(world.Velocity(rider.body).z, velocity.z, 1e-3f * c.speed);
}

// Gives 7 speeds * 4 angles * 2 shapes = 56 cases.
std::vector<SweepCase> SweepCases() {
  std::vector<SweepCase> cases;
  for (float speed : {1.0f, 10.0f, 50.0f, 100.0f, 150.0f, 200.0f, 250.0f})
    for (float angle : {90.0f, 60.0f, 30.0f, 10.0f})
      for (float length : {5.0f, 0.0f}) cases.push_back({speed, angle, length});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(SpeedsAnglesAndShapes, StripSweep, ::testing::ValuesIn(SweepCases()),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // floats are cut to ints: to_string(250.0f) would bring in a dot. A
                           // name reads "speed250_angle90_capsule".
                           return "speed" + std::to_string(static_cast<int>(info.param.speed)) + "_angle" +
                                  std::to_string(static_cast<int>(info.param.angleDegrees)) +
                                  (info.param.stickLength > 0 ? "_capsule" : "_sphere");
                         });

// Shares its suite name with the parameterised tests without a clash, because those run under the
// prefix "SpeedsAnglesAndShapes/".
TEST(StripSweep, ATiltedStickCaughtByItsLowerEndDoesNotPassThrough) {
  World world;
  world.CreateMesh(Desc(10), palomir::testing::BoxMesh({-2.4f, -1, -10}, {2.4f, 0, 10}));
  Rider rider = MakeRider(world, {0, 3, 0}, 5);
  // Tilts the stick about z and leaves the body upright, so the body's position is still the
  // stick's centre. The lower end starts about 1.48 above the strip, less than the 5 units of the
  // first step.
  world.SetColliderPose(rider.stick, {{0, 0, 0}, AngleAxis(35, {0, 0, 1})});
  world.SetVelocity(rider.body, {0, -250, 0});
  for (int step = 0; step < 5; ++step) world.Step(kDt);
  // The lower end rests on the top face: the centre sits half the stick's tilted extent above.
  const float halfAxis = 2.5f - kRadius;
  // With a half axis of 2.3 this is 2.3 * sin 35 + 0.2, about 1.52.
  EXPECT_NEAR(world.BodyPose(rider.body).position.y, halfAxis * std::sin(glm::radians(35.0f)) + kRadius, 0.02f);
}

// The strip is 4.8 wide, so sticks of 5, 6.2 and 7 reach 0.1, 0.7 and 1.1 beyond each edge.
// Contacts at those edges must not bend the normal.
struct RestCase {
  float tiltDegrees;  // strip rotated about x
  float gravity;
  float stickLength;  // longer than the strip is wide: the ends overhang its edges
  float z;            // where along the strip (far from the origin, floats are coarser)
};
// The test names are built from this text, so it has to print each field: two cases differ in z
// alone.
void PrintTo(const RestCase& c, std::ostream* os) {
  *os << "tilt " << c.tiltDegrees << " gravity " << c.gravity << " stick " << c.stickLength << " at z " << c.z;
}

class RestingNormal : public ::testing::TestWithParam<RestCase> {};

TEST_P(RestingNormal, EqualsTheFaceNormalExactly) {
  const RestCase c = GetParam();
  World world;
  world.SetGravity({0, -c.gravity, 0});
  palomir::testing::RecordingContactListener listener;
  world.SetListener(&listener);
  const Quaternion tilt = AngleAxis(c.tiltDegrees, {1, 0, 0});
  world.CreateMesh(Desc(10, {}, {{0, 0, c.z}, tilt}),
                   palomir::testing::BoxMesh({-2.4f, -1, -50}, {2.4f, 0, 50}));
  const Vector3 faceNormal = tilt * Vector3(0, 1, 0);
  // The mesh's origin lies on its top face, so going along the face normal from there puts the
  // stick 0.003 clear of the face at any tilt.
  Rider rider = MakeRider(world, Vector3(0, 0, c.z) + faceNormal * (kRadius + 0.003f), c.stickLength);
  world.SetUseGravity(rider.body, true);
  for (int step = 0; step < 50; ++step) world.Step(kDt);
  // Allows a few steps for the stick to settle, and keeps the loop below from passing on an empty
  // list.
  ASSERT_GE(listener.contacts.size(), 45u);
  for (const Contact& contact : listener.contacts) {
    // Contact normals point from the stick into the strip, hence the minus sign. The tolerance is
    // only a few float roundings near 1.
    EXPECT_NEAR(contact.normal.x, -faceNormal.x, 1e-6f);
    EXPECT_NEAR(contact.normal.y, -faceNormal.y, 1e-6f);
    EXPECT_NEAR(contact.normal.z, -faceNormal.z, 1e-6f);
  }
  const std::vector<std::string> log = listener.Take();
  EXPECT_EQ(log.front(), "begin 10");
  // A contact that broke and formed again would put something other than "stay" in the log.
  for (size_t i = 1; i < log.size(); ++i) EXPECT_EQ(log[i], "stay 10");
}

INSTANTIATE_TEST_SUITE_P(Tilts, RestingNormal,
                         ::testing::Values(RestCase{0, 10, 5, 0}, RestCase{0, 30, 5, 0}, RestCase{7, 10, 5, 0},
                                           RestCase{-25, 10, 5, 0}, RestCase{40, 10, 5, 0}, RestCase{0, 10, 7, 0},
                                           RestCase{12, 10, 7, 0}, RestCase{0, 10, 7, 1500},
                                           RestCase{12, 10, 6.2f, 1500}),
                         fakes::NameFromPrint());

// The top faces of two strip quads meeting at z = 0: flat, then sloping down by the bend.
std::shared_ptr<const TriangleMesh> CrestTop(float bendDegrees) {
  const float b = glm::radians(bendDegrees);
  MeshData top;
  // Three rows of two vertices: the near end, the join and the far end 10 units down the slope. A
  // bend of 20 puts the last row at about y = -3.42, z = 9.40.
  top.positions = {{-2.4f, 0, -10}, {2.4f, 0, -10}, {-2.4f, 0, 0}, {2.4f, 0, 0},
                   {-2.4f, -10 * std::sin(b), 10 * std::cos(b)}, {2.4f, -10 * std::sin(b), 10 * std::cos(b)}};
  // Each triangle is wound so that its normal points up. Both quads use vertices 2 and 3, which
  // makes the join one shared edge.
  top.indices = {2, 1, 0, 3, 1, 2, 4, 3, 2, 5, 3, 4};
  return std::make_shared<const TriangleMesh>(top);
}

struct CrestCase {
  float bendDegrees;
  float speed;
};
void PrintTo(const CrestCase& c, std::ostream* os) { *os << "bend " << c.bendDegrees << " at speed " << c.speed; }

class Crest : public ::testing::TestWithParam<CrestCase> {};

TEST_P(Crest, TheNormalTurnsSmoothlyOverTheJoinOfTwoQuads) {
  const CrestCase c = GetParam();
  World world;
  palomir::testing::RecordingContactListener listener;
  world.SetListener(&listener);
  const float b = glm::radians(c.bendDegrees);
  world.CreateMesh(Desc(10), CrestTop(c.bendDegrees));
  Rider rider = MakeRider(world, {0, kRadius + 0.002f, -1}, 5);
  world.SetUseGravity(rider.body, true);
  world.SetVelocity(rider.body, {0, 0, c.speed});
  // The face normals negated, as the contacts report them: straight down on the flat quad, tipped
  // by the bend on the slope.
  const Vector3 first(0, -1, 0), last(0, -std::cos(b), -std::sin(b));
  // Ends after 3 seconds or past z = 3. At speed 0.5 the rider reaches the join after about 100
  // steps.
  for (int step = 0; step < 150 && world.BodyPose(rider.body).position.z < 3; ++step) world.Step(kDt);
  ASSERT_GE(listener.contacts.size(), 3u);
  float previousAngle = 0;
  for (const Contact& contact : listener.contacts) {
    // Both angles are in degrees and add up to the bend only if the normal lies on the arc between
    // the two. For a bend of 20, a normal at 5 gives 5 + 15, but one at 22 gives 22 + 2 = 24.
    const float fromFirst = Angle(first, contact.normal);
    // Always between the two face normals, turning one way only, never by more than the bend.
    EXPECT_NEAR(fromFirst + Angle(contact.normal, last), c.bendDegrees, 1e-2f);
    EXPECT_GE(fromFirst, previousAngle - 1e-3f);
    EXPECT_LE(fromFirst - previousAngle, c.bendDegrees + 1e-3f);
    previousAngle = fromFirst;
  }
  EXPECT_NEAR(previousAngle, c.bendDegrees, 1e-3f) << "ended on the second quad";
}

INSTANTIATE_TEST_SUITE_P(BendsAndSpeeds, Crest,
                         ::testing::Values(CrestCase{5, 0.5f}, CrestCase{20, 0.5f}, CrestCase{5, 3},
                                           CrestCase{20, 1}),
                         fakes::NameFromPrint());

TEST(Crest, RollingSlowlyOverTheJoinReportsEdgeNormalsBetweenTheFaces) {
  World world;
  palomir::testing::RecordingContactListener listener;
  world.SetListener(&listener);
  world.CreateMesh(Desc(10), CrestTop(20));
  Rider rider = MakeRider(world, {0, kRadius + 0.002f, -0.2f}, 5);
  world.SetUseGravity(rider.body, true);
  // Slow enough to catch the turn: 0.006 a step round an edge at radius 0.2 is about 1.7 degrees a
  // step. The test above would also accept one jump by the whole bend.
  world.SetVelocity(rider.body, {0, 0, 0.3f});
  for (int step = 0; step < 100; ++step) world.Step(kDt);
  int between = 0;
  for (const Contact& contact : listener.contacts) {
    const float angle = Angle({0, -1, 0}, contact.normal);
    // The half degree at each end leaves out contacts that report one of the two face normals, 0
    // or 20.
    if (angle > 0.5f && angle < 19.5f) ++between;
  }
  EXPECT_GE(between, 2);
}

}  // namespace
