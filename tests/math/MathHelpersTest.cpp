// The maths conventions the game's angles depend on: axis-angle sense, signed angles about an
// axis, Euler order and range, look rotations.
#include <gtest/gtest.h>

#include "engine/math/MathHelpers.h"

namespace {

using namespace engine;

// Compares each component separately, so a failure shows which axis is off.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(MathHelpers, APositiveTurnAboutRightPointsForwardDown) {
  ExpectNear(Rotate(AngleAxis(90, kRight), kForward), {0, -1, 0});
  EXPECT_NEAR(SignedAngle(kForward, {0, -1, 0}, kRight), 90, 1e-4f);
  EXPECT_NEAR(SignedAngle(kForward, {0, 1, 0}, kRight), -90, 1e-4f);
  // A zero vector has no direction, and the answer must be exactly 0 rather than NaN.
  EXPECT_EQ(SignedAngle(kForward, Vector3(0), kRight), 0);
  // right = up x forward
  ExpectNear(glm::cross(kUp, kForward), kRight);
}

TEST(MathHelpers, EulerAnglesRoundTripInZeroTo360) {
  for (const Vector3& e : {Vector3(0, 0, 0), Vector3(30, 0, 0), Vector3(0, 200, 0), Vector3(10, 20, 30),
                           Vector3(350, 45, 300), Vector3(80, 170, 5)}) {
    const Vector3 back = ToEuler(Euler(e));
    const Quaternion a = Euler(e), b = Euler(back);
    // A quaternion and its negative are the same turn, hence the absolute value. The angles
    // themselves are not compared, since different triples can describe one rotation.
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1, 1e-5f) << e.x << " " << e.y << " " << e.z;
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0);
      EXPECT_LT(back[i], 360);
    }
  }
  // Roll first, then pitch, then yaw.
  const Quaternion q = Euler({90, 90, 0});
  // The pitch turns forward to down, which the yaw about up leaves alone. Up is pitched to forward
  // and then yawed to right, so the second check would fail in the opposite order.
  ExpectNear(Rotate(q, kForward), {0, -1, 0});
  ExpectNear(Rotate(q, kUp), {1, 0, 0});
  ExpectNear(ToEuler(Euler({-30, 0, 0})), {330, 0, 0}, 1e-3f);
}

TEST(MathHelpers, LookRotationFacesForwardAndKeepsUp) {
  // The last direction is parallel to up, where a cross product of the two vanishes and gives no
  // right axis.
  for (const Vector3& f : {Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(0, 0.5f, -1), Vector3(0, 1, 0)}) {
    const Quaternion q = LookRotation(f);
    ExpectNear(Rotate(q, kForward), Normalize(f));
    EXPECT_NEAR(glm::length(q), 1, 1e-5f);
  }
  ExpectNear(Rotate(LookRotation({1, 0, 0}), kUp), kUp);
  // With nothing to face, the result is the identity; the constructor takes w first.
  EXPECT_EQ(LookRotation(Vector3(0)), Quaternion(1, 0, 0, 0));
}

TEST(MathHelpers, ScalarAndVectorHelpers) {
  // The factor 1.5 is clamped to 1 here but carries on past the end in the unclamped form.
  EXPECT_EQ(Lerp(0.0f, 10.0f, 1.5f), 10);
  EXPECT_EQ(LerpUnclamped(0.0f, 10.0f, 1.5f), 15);
  EXPECT_EQ(MoveTowards(1.0f, 5.0f, 1.5f), 2.5f);
  EXPECT_EQ(MoveTowards(1.0f, 2.0f, 1.5f), 2.0f);
  ExpectNear(MoveTowards(Vector3(0), {10, 0, 0}, 3), {3, 0, 0});
  // A length of 1e-6 counts as zero, so tiny vectors are not blown up to unit length.
  EXPECT_EQ(Normalize({0, 1e-6f, 0}), Vector3(0));
  // Scale, then turn, then move: (0,0,1) becomes (0,0,2), then (2,0,0), then (3,2,3). The vector
  // form below leaves out the move.
  ExpectNear(MultiplyPoint(TRS({1, 2, 3}, AngleAxis(90, kUp), Vector3(2)), kForward), {3, 2, 3});
  ExpectNear(MultiplyVector(TRS({1, 2, 3}, Quaternion(1, 0, 0, 0), Vector3(2)), kForward), {0, 0, 2});
}

}  // namespace
