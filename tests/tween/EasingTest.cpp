/*
 * Compares the engine's easing functions and keyframe curves with values worked out beforehand.
 * One table of eases drives three of the tests, which sample each ease at five points, outside its
 * range and by name, so an ease without a row goes unchecked in all three. The curve cases carry
 * their own keys, time and result, and each curve is rebuilt from its keys before it is evaluated.
 * No test changes shared state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "engine/tween/Curve.h"
#include "engine/tween/Easing.h"

namespace {

using engine::Ease;
using engine::Easing;

struct EaseCase {
  Ease ease;
  // The index pairs these with `ts` in the test below, so both keep the same order. InBack at 0.5,
  // for example, is 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975.
  std::array<float, 5> expected;  // at t = 0, 0.25, 0.5, 0.75, 1
};

// Reference values from the classic Penner formulas (b = 0, c = 1, d = 1; back overshoot
// 1.70158; elastic amplitude 1, period 0.3, in-out period 0.45).
const EaseCase EaseTable[] = {
    {Ease::Linear, {0.0000000f, 0.2500000f, 0.5000000f, 0.7500000f, 1.0000000f}},
    {Ease::InSine, {0.0000000f, 0.0761205f, 0.2928932f, 0.6173166f, 1.0000000f}},
    {Ease::OutSine, {0.0000000f, 0.3826834f, 0.7071068f, 0.9238795f, 1.0000000f}},
    {Ease::InOutSine, {0.0000000f, 0.1464466f, 0.5000000f, 0.8535534f, 1.0000000f}},
    {Ease::InQuad, {0.0000000f, 0.0625000f, 0.2500000f, 0.5625000f, 1.0000000f}},
    {Ease::OutQuad, {0.0000000f, 0.4375000f, 0.7500000f, 0.9375000f, 1.0000000f}},
    {Ease::InOutQuad, {0.0000000f, 0.1250000f, 0.5000000f, 0.8750000f, 1.0000000f}},
    {Ease::InCubic, {0.0000000f, 0.0156250f, 0.1250000f, 0.4218750f, 1.0000000f}},
    {Ease::OutCubic, {0.0000000f, 0.5781250f, 0.8750000f, 0.9843750f, 1.0000000f}},
    {Ease::InOutCubic, {0.0000000f, 0.0625000f, 0.5000000f, 0.9375000f, 1.0000000f}},
    {Ease::InQuart, {0.0000000f, 0.0039062f, 0.0625000f, 0.3164062f, 1.0000000f}},
    {Ease::OutQuart, {0.0000000f, 0.6835938f, 0.9375000f, 0.9960938f, 1.0000000f}},
    {Ease::InOutQuart, {0.0000000f, 0.0312500f, 0.5000000f, 0.9687500f, 1.0000000f}},
    {Ease::InQuint, {0.0000000f, 0.0009766f, 0.0312500f, 0.2373047f, 1.0000000f}},
    {Ease::OutQuint, {0.0000000f, 0.7626953f, 0.9687500f, 0.9990234f, 1.0000000f}},
    {Ease::InOutQuint, {0.0000000f, 0.0156250f, 0.5000000f, 0.9843750f, 1.0000000f}},
    {Ease::InExpo, {0.0000000f, 0.0055243f, 0.0312500f, 0.1767767f, 1.0000000f}},
    {Ease::OutExpo, {0.0000000f, 0.8232233f, 0.9687500f, 0.9944757f, 1.0000000f}},
    {Ease::InOutExpo, {0.0000000f, 0.0156250f, 0.5000000f, 0.9843750f, 1.0000000f}},
    {Ease::InCirc, {0.0000000f, 0.0317542f, 0.1339746f, 0.3385622f, 1.0000000f}},
    {Ease::OutCirc, {0.0000000f, 0.6614378f, 0.8660254f, 0.9682458f, 1.0000000f}},
    {Ease::InOutCirc, {0.0000000f, 0.0669873f, 0.5000000f, 0.9330127f, 1.0000000f}},
    {Ease::InBack, {0.0000000f, -0.0641366f, -0.0876975f, 0.1825903f, 1.0000000f}},
    {Ease::OutBack, {0.0000000f, 0.8174097f, 1.0876975f, 1.0641366f, 1.0000000f}},
    {Ease::InOutBack, {0.0000000f, -0.0996818f, 0.5000000f, 1.0996818f, 1.0000000f}},
    {Ease::InElastic, {0.0000000f, -0.0055243f, -0.0156250f, 0.0883883f, 1.0000000f}},
    {Ease::OutElastic, {0.0000000f, 0.9116117f, 1.0156250f, 1.0055243f, 1.0000000f}},
    {Ease::InOutElastic, {0.0000000f, 0.0119694f, 0.5000000f, 0.9880306f, 1.0000000f}},
    {Ease::InBounce, {0.0000000f, 0.0273438f, 0.2343750f, 0.5273438f, 1.0000000f}},
    {Ease::OutBounce, {0.0000000f, 0.4726562f, 0.7656250f, 0.9726562f, 1.0000000f}},
    {Ease::InOutBounce, {0.0000000f, 0.1171875f, 0.5000000f, 0.8828125f, 1.0000000f}},
};

TEST(Easing, EveryStandardEaseMatchesTheClassicFormulas) {
  constexpr std::array<float, 5> ts = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
  for (const EaseCase& c : EaseTable) {
    for (size_t i = 0; i < ts.size(); ++i) {
      // The tolerance covers seven-digit table values and float rounding, but not a missing end
      // case: 2^(10 * (t - 1)) at t = 0 is 0.00098, so InExpo has to treat t = 0 apart to give 0.
      EXPECT_NEAR(Easing::Evaluate(c.ease, ts[i]), c.expected[i], 2e-6f)
          << Easing::Name(c.ease) << " at t = " << ts[i];
    }
  }
}

TEST(Easing, ProgressOutsideZeroToOneIsClamped) {
  for (const EaseCase& c : EaseTable) {
    // Exact equality, as progress out of range has to give the end value itself. Without the
    // clamp, InQuad of -0.5 would be 0.25. Back and elastic eases may still leave 0 to 1 while t
    // is inside the range.
    EXPECT_EQ(Easing::Evaluate(c.ease, -0.5f), 0.0f) << Easing::Name(c.ease);
    EXPECT_EQ(Easing::Evaluate(c.ease, 1.5f), 1.0f) << Easing::Name(c.ease);
  }
}

TEST(Easing, NamesRoundTripAndIgnoreCase) {
  for (const EaseCase& c : EaseTable) {
    ASSERT_EQ(Easing::FromName(Easing::Name(c.ease)), c.ease);
  }
  EXPECT_EQ(Easing::FromName("outquad"), Ease::OutQuad);
  EXPECT_EQ(Easing::FromName("INOUTSINE"), Ease::InOutSine);
  // The whole name has to match: a known name with one letter too many gives an empty optional.
  EXPECT_FALSE(Easing::FromName("OutQuadd").has_value());
  EXPECT_FALSE(Easing::FromName("").has_value());
}

TEST(Easing, DefaultEaseIsOutQuad) { EXPECT_EQ(engine::DefaultEase, Ease::OutQuad); }

struct CurveCase {
  const char* name;
  // Each key is time, value, in tangent, out tangent.
  std::vector<engine::Keyframe> keys;
  float time;
  float expected;
};

TEST(Curve, EvaluatesHermiteSegmentsAndHoldsTheEnds) {
  const float inf = std::numeric_limits<float>::infinity();
  // In the last case, time 1.5 is halfway between keys (1, 1) and (2, 3), so the mean is 2; the
  // tangents add 0.125 * 1 and take off 0.125 * 2, giving 1.875. Keys out of order have to be
  // sorted, or 0.5 would lie before a first key at time 1 and return 1. An infinite tangent has to
  // bypass the formula, or the result would not be finite.
  const CurveCase cases[] = {
      {"no keys", {}, 0.5f, 0.0f},
      {"one key", {{0.3f, 2.0f, 0, 0}}, 5.0f, 2.0f},
      {"linear mid", engine::Curve::Linear().Keys(), 0.25f, 0.25f},
      {"linear scaled", engine::Curve::Linear(0, 10, 2, 20).Keys(), 1.5f, 17.5f},
      {"flat tangents (smoothstep) at 0.25", {{0, 0, 0, 0}, {1, 1, 0, 0}}, 0.25f, 0.15625f},
      {"flat tangents at 0.5", {{0, 0, 0, 0}, {1, 1, 0, 0}}, 0.5f, 0.5f},
      // h10 * dt * m0 with dt = 2, s = 0.5: 0.125 * 2 * 4 = 1 on top of the mean 0.5.
      {"steep out tangent over a 2 s segment", {{0, 0, 0, 4}, {2, 1, 0, 0}}, 1.0f, 1.5f},
      {"before the first key", {{1, 3, 0, 0}, {2, 5, 0, 0}}, 0.0f, 3.0f},
      {"after the last key", {{1, 3, 0, 0}, {2, 5, 0, 0}}, 9.0f, 5.0f},
      {"stepped key holds its value", {{0, 1, 0, inf}, {1, 2, 0, 0}}, 0.99f, 1.0f},
      {"keys given out of order", {{1, 1, 0, 0}, {0, 0, 0, 0}}, 0.5f, 0.5f},
      {"third segment", {{0, 0, 1, 1}, {1, 1, 1, 1}, {2, 3, 2, 2}}, 1.5f, 1.875f},
  };
  for (const CurveCase& c : cases) {
    EXPECT_NEAR(engine::Curve(c.keys).Evaluate(c.time), c.expected, 1e-5f) << c.name;
  }
}

TEST(Curve, ReportsKeyCountAndLastKeyTime) {
  const engine::Curve curve({{2, 0, 0, 0}, {0.5f, 1, 0, 0}});
  EXPECT_EQ(curve.KeyCount(), 2);
  // The latest time, not that of the last key listed, which is 0.5. A curve with no keys reports
  // 0.
  EXPECT_EQ(curve.LastKeyTime(), 2.0f);
  EXPECT_EQ(engine::Curve().LastKeyTime(), 0.0f);
}

}  // namespace
