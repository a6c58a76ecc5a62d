// Body behaviour: gravity and one-step forces, kinematic bodies, ballistic cosmetic bodies,
// teleports, run-time capsule heights, and what happens to a stick found inside a strip.
#include <gtest/gtest.h>

#include <cmath>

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
using palomir::testing::BoxMesh;
using palomir::testing::Desc;

TEST(PhysicsBodies, GravityIntegratesSemiImplicitlyAndAForceLastsOneStep) {
  World world;
  const BodyId body = world.CreateBody(BodyAt(1, {0, 0, 0}, true));
  EXPECT_EQ(world.Gravity(), Vector3(0, -10, 0));
  world.AddForce(body, {5, 0, 0});
  world.Step(0.1f);
  EXPECT_NEAR(world.Velocity(body).x, 0.5f, 1e-6f);
  EXPECT_NEAR(world.Velocity(body).y, -1.0f, 1e-6f);
  // Velocity is updated first and then moves the body: -10 * 0.1 = -1, and -1 * 0.1 = -0.1. Using
  // the old velocity would leave the height at 0.
  EXPECT_NEAR(world.BodyPose(body).position.y, -0.1f, 1e-6f);
  world.Step(0.1f);
  EXPECT_NEAR(world.Velocity(body).x, 0.5f, 1e-6f) << "the force is gone after one step";
  world.SetUseGravity(body, false);
  world.Step(0.1f);
  // Two steps of gravity made -2; the third adds nothing, but the speed already gained is kept.
  EXPECT_NEAR(world.Velocity(body).y, -2.0f, 1e-6f);
}

TEST(PhysicsBodies, AKinematicBodyStaysWhereItIsPutAndIgnoresSolids) {
  World world;
  world.CreateMesh(Desc(10), BoxMesh({-3, -1, -3}, {3, 0, 3}));
  const BodyId body = world.CreateBody(BodyAt(1, {0, 2, 0}, true, true));
  world.CreateCapsule(Desc(2, body), 0.2f, 5, 0);
  // A dynamic body would move 100 * 0.02 = 2 down in this step.
  world.SetVelocity(body, {0, -100, 0});
  world.Step(0.02f);
  EXPECT_EQ(world.BodyPose(body).position, Vector3(0, 2, 0));
  world.SetBodyPosition(body, {0, -0.5f, 0});  // inside the solid: allowed for a kinematic body
  world.Step(0.02f);
  EXPECT_EQ(world.BodyPose(body).position, Vector3(0, -0.5f, 0));
  // Switched to dynamic, it moves by its velocity again.
  world.SetKinematic(body, false);
  // Placed clear of the block before the next step, so the movement measured comes from the
  // velocity alone.
  world.SetBodyPosition(body, {0, 5, 0});
  world.SetVelocity(body, {0, 0, 1});
  world.SetUseGravity(body, false);
  world.Step(0.5f);
  EXPECT_NEAR(world.BodyPose(body).position.z, 0.5f, 1e-6f);
}

TEST(PhysicsBodies, ABallisticBodySpinsAndFallsThroughEverything) {
  World world;
  palomir::testing::RecordingContactListener events;
  world.SetListener(&events);
  world.CreateMesh(Desc(10), BoxMesh({-3, -1, -3}, {3, 0, 3}));
  BodyDesc desc = BodyAt(1, {0, 1, 0}, true);
  desc.ballistic = true;
  const BodyId piece = world.CreateBody(desc);
  world.CreateCapsule(Desc(2, piece), 0.2f, 1, 0);
  // Radians per second. The 50 steps of 0.02 s make one second, so forward ends up pointing along
  // x.
  world.SetAngularVelocity(piece, {0, glm::radians(90.0f), 0});
  for (int i = 0; i < 50; ++i) world.Step(0.02f);
  // Falling about 5 from a height of 1 ends near -4. Anything below -2 is already past the block,
  // whose underside is at -1.
  EXPECT_LT(world.BodyPose(piece).position.y, -2);
  EXPECT_TRUE(events.log.empty());
  const Vector3 facing = Rotate(world.BodyPose(piece).rotation, kForward);
  EXPECT_NEAR(facing.x, 1, 1e-4f) << "a quarter turn in one second";
}

TEST(PhysicsBodies, ADynamicBodyKeepsItsRotation) {
  World world;
  const BodyId body = world.CreateBody(BodyAt(1, {0, 0, 0}, true));
  world.SetAngularVelocity(body, {3, 0, 0});
  world.Step(0.5f);
  // At 3 radians per second it would have turned 1.5 in this step. The comparison is exact because
  // the rotation must not be touched at all.
  EXPECT_EQ(world.BodyPose(body).rotation, Quaternion(1, 0, 0, 0));
}

TEST(PhysicsBodies, ACapsuleShortenedToZeroActsAsASphere) {
  World world;
  world.CreateMesh(Desc(10), BoxMesh({1, -1, -3}, {6, 0, 3}));  // only under the stick's right end
  const BodyId body = world.CreateBody(BodyAt(1, {0, 1, 0}, true));
  // The stick lies along x and reaches 2.5 to each side, so it overlaps the block from x = 1 on
  // while its centre hangs over nothing.
  const ColliderId stick = world.CreateCapsule(Desc(2, body), 0.2f, 5, 0);
  for (int i = 0; i < 30; ++i) world.Step(0.02f);
  // The height equals the capsule's radius. The body stays level although it is held at one end,
  // since contacts do not turn it.
  EXPECT_NEAR(world.BodyPose(body).position.y, 0.2f, 0.01f) << "resting on its right end";
  // What is left spans 0.2 on each side of the centre and no longer reaches x = 1. The next 0.6 s
  // of falling take it well below -1.
  world.SetCapsuleHeight(stick, 0);
  for (int i = 0; i < 30; ++i) world.Step(0.02f);
  EXPECT_LT(world.BodyPose(body).position.y, -1) << "a sphere at the centre misses the block";
}

struct InsideCase {
  const char* name;
  float startY;      // body centre; the strip's top is at 0, its bottom at -1
  float velocityY;
  // Only the sign matters for the case that falls through; the value itself is compared just for
  // the landing cases.
  float expectedY;   // where it settles on top, or below the strip when negative
};
// gtest finds this through the argument's type, so it has to stay in the same namespace as the
// struct.
void PrintTo(const InsideCase& c, std::ostream* os) { *os << c.name; }

class StickFoundInsideAStrip : public ::testing::TestWithParam<InsideCase> {};

TEST_P(StickFoundInsideAStrip, IsNeverPushedDownThroughIt) {
  const InsideCase c = GetParam();
  World world;
  const ColliderId strip = world.CreateMesh(Desc(10), BoxMesh({-2.4f, -1, -20}, {2.4f, 0, 20}));
  // Off while the body is placed, so that the first contact ever seen is one with the stick
  // already inside.
  world.SetEnabled(strip, false);
  const BodyId body = world.CreateBody(BodyAt(1, {0, c.startY, 0}, true));
  world.CreateCapsule(Desc(2, body), 0.2f, 5.2f, 0);
  world.SetVelocity(body, {0, c.velocityY, 0});
  world.SetEnabled(strip, true);  // a rail switched back on around the stick
  // The final height alone would miss a stick that was pushed down through the strip and came
  // back, so the lowest point is kept too.
  float lowest = c.startY;
  for (int i = 0; i < 100; ++i) {
    world.Step(0.02f);
    lowest = std::min(lowest, world.BodyPose(body).position.y);
  }
  if (c.expectedY > 0) {
    EXPECT_NEAR(world.BodyPose(body).position.y, c.expectedY, 0.01f) << c.name;
    // Half the strip's depth: a stick that is to end on top may sink a little but must not get as
    // far as the middle.
    EXPECT_GT(lowest, -0.5f) << c.name;
  } else {
    // Two seconds of free fall cover about 20, so a stick still caught in the strip is easily told
    // from one that left it.
    EXPECT_LT(world.BodyPose(body).position.y, -5) << c.name;
  }
}

// At 0.15 the underside is 0.05 below the top, and lifting the centre to the radius of 0.2 clears
// it. From -0.1 a speed of 6 can carry the stick about 1.8 up before it drops back and rests at
// 0.2. From -0.5 it is already falling and must be let out below.
INSTANTIATE_TEST_SUITE_P(
    Cases, StickFoundInsideAStrip,
    ::testing::Values(InsideCase{"sunk slightly into the top from above is lifted out", 0.15f, 0, 0.2f},
                      InsideCase{"rising through the top from inside passes out and lands", -0.1f, 6, 0.2f},
                      InsideCase{"deep inside and falling leaves through the bottom", -0.5f, -1, -1}),
    fakes::NameFromPrint());

}  // namespace
