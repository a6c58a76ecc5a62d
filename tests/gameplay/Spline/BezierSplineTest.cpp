// Arc-length tables of the Bezier spline against analytic lengths, the distance queries, the
// editing constraints and the authoring throttle.
#include <gtest/gtest.h>

#include <memory>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/math/MathHelpers.h"
#include "engine/platform/Log.h"
#include "gameplay/Spline/Bezier.h"
#include "gameplay/Spline/BezierSpline.h"

namespace {

using namespace vantry::Commons::Extras::Spline;
using engine::Vector3;
using Space = BezierSpline::Space;
using Mode = BezierControlPointMode;

// Checks the curve sampler and the spline built on it against shapes whose lengths and points are
// known by calculation. Edits to control points mark a spline as out of date, UpdateSpline turns
// the points into tables of samples, and distance queries read those tables. Most tests therefore
// build a spline, set a transform or clock if they need one, update it and then query. The editing
// tests look at control points directly and need no rebuild.
class BezierSplineTest : public ::testing::Test {
 protected:
  // Discards log output, as several tests provoke errors on purpose. TearDown removes the sink
  // again.
  void SetUp() override { engine::Log::SetSink([](engine::LogLevel, std::string_view) {}); }
  void TearDown() override { engine::Log::SetSink(nullptr); }

  // A spline with these points and free anchors, kept for the test (splines are components).
  BezierSpline& Make(std::vector<Vector3> points) {
    // Held by pointer, so a returned reference stays valid when a later call makes the vector
    // grow. One test keeps two splines at once.
    auto& s = *splines.emplace_back(std::make_unique<BezierSpline>());
    // Neighbouring curves share an anchor: 4 points give 2 anchors, 7 give 3 and 10 give 4. It is
    // computed before the points are moved away below.
    const size_t anchors = (points.size() - 1) / 3 + 1;
    s.SetControlPoints(std::move(points), std::vector<Mode>(anchors, Mode::Free));
    return s;
  }
  std::vector<std::unique_ptr<BezierSpline>> splines;
};

// The usual cubic approximation of a quarter circle of radius r in the x-z plane.
std::vector<Vector3> QuarterCircle(float r) {
  // The factor is 4/3 · (√2 - 1). It puts each handle on the tangent at its anchor, at the
  // distance that makes the curve's middle touch the circle: for r = 10 that is 5.522847.
  const float k = 0.5522847498f * r;
  return {{r, 0, 0}, {r, 0, k}, {k, 0, r}, {0, 0, r}};
}

TEST_F(BezierSplineTest, ArcLengthsMatchAnalyticLengths) {
  struct Case {
    const char* name;
    std::vector<Vector3> points;
    float length, tolerance;
  };
  const float kQuarter = 1.5707963f;
  // The long segment's points all lie on one line, so its length is the plain distance √(4² + 30²)
  // = √916, about 30.27, although the handles make the speed uneven. The two quarter circles join
  // at (0, 0, 10) into a half circle of radius 10. Tolerances grow with the length of the curve.
  const std::vector<Case> cases = {
      {"unit segment along x", {{0, 0, 0}, {1.0f / 3, 0, 0}, {2.0f / 3, 0, 0}, {1, 0, 0}}, 1, 1e-4f},
      {"long segment with uneven handles", {{0, 0, 0}, {0, 0.4f, 3}, {0, 2.8f, 21}, {0, 4, 30}}, std::sqrt(916.0f), 2e-3f},
      {"quarter circle r 1", QuarterCircle(1), kQuarter, 1e-3f},
      {"quarter circle r 10", QuarterCircle(10), 10 * kQuarter, 1e-2f},
      {"two quarter circles", {{10, 0, 0}, {10, 0, 5.522847f}, {5.522847f, 0, 10}, {0, 0, 10}, {-5.522847f, 0, 10}, {-10, 0, 5.522847f}, {-10, 0, 0}}, 20 * kQuarter, 2e-2f},
  };
  for (const Case& c : cases) {
    BezierSpline& s = Make(c.points);
    s.UpdateSpline();
    EXPECT_NEAR(s.Length(), c.length, c.tolerance) << c.name;
    const auto& d = s.RenderedDistances();
    EXPECT_EQ(d.front(), 0) << c.name;
    // The table may repeat a distance but must not go back, or a lookup by distance would have no
    // single place to land.
    for (size_t i = 1; i < d.size(); ++i) ASSERT_GE(d[i], d[i - 1]) << c.name;
    // Exact equality works because no transform is set, so world samples equal local ones.
    EXPECT_EQ(s.RenderedPoints().back(), c.points.back()) << c.name << ": the last sample is the last anchor";
  }
}

TEST_F(BezierSplineTest, AUnitSegmentTakes150StepsAndEndsExactlyOnItsLastPoint) {
  const Vector3 p0(0, 0, 0), p1(1.0f / 3, 0, 0), p2(2.0f / 3, 0, 0), p3(1, 0, 0);
  EXPECT_EQ(std::ceil(Bezier::GetLengthEstimation(p0, p1, p2, p3) * BezierSpline::ACCURACY), 150);
  const Bezier::Samples s = Bezier::RenderBezierByLength(p0, p1, p2, p3, 0.01f, 100);
  // At a spacing of 0.01 the hundredth output falls right at the end of the curve. Rounding
  // decides whether it coincides with the closing point or comes just before it, so both counts
  // are accepted.
  ASSERT_TRUE(s.points.size() == 100 || s.points.size() == 101) << s.points.size();
  EXPECT_EQ(s.points.back(), p3);
  EXPECT_NEAR(s.lengths.back(), 1, 1e-4f);
  // The first output lies at 0.01, not at 0: the sampler leaves out the start point. The last
  // entry is skipped because it is the curve's end and not a regular step.
  for (size_t i = 0; i + 1 < s.points.size(); ++i) EXPECT_NEAR(s.lengths[i], 0.01f * (i + 1), 1e-4f);
  EXPECT_EQ(s.points.size(), s.tangents.size());
  EXPECT_EQ(s.points.size(), s.radials.size());
}

TEST_F(BezierSplineTest, AnOutputAfterAnOvershootTakesTheDerivativeAtTheSteppedBackParameter) {
  // Few parameter steps, so one chord yields several outputs; the speed along x changes with t.
  const Vector3 p0(0, 0, 0), p1(0, 0, 0), p2(3, 0, 0), p3(3, 0, 0);
  const float accuracy = 1;
  // Repeats the sampler's own step count, so that the chords found below are the ones it walked.
  const int steps = static_cast<int>(std::ceil(Bezier::GetLengthEstimation(p0, p1, p2, p3) * accuracy));
  const float step = 1.0f / static_cast<float>(steps);
  const Bezier::Samples s = Bezier::RenderBezierByLength(p0, p1, p2, p3, 0.25f, accuracy);
  int between = 0;
  for (size_t i = 0; i + 1 < s.points.size(); ++i) {
    // The chord from parameter k·step to (k + 1)·step that holds this output.
    int k = 0;
    while (k + 1 < steps && Bezier::GetPoint(p0, p1, p2, p3, (k + 1) * step).x <= s.points[i].x + 1e-6f) ++k;
    // An output that sits on the end of its chord involves no step back and is left out.
    if (std::fabs(Bezier::GetPoint(p0, p1, p2, p3, (k + 1) * step).x - s.points[i].x) < 1e-6f) continue;
    ++between;
    // The expected value belongs to the start of the chord, even when the output lies far along
    // it.
    const Vector3 expected = Bezier::GetFirstDerivative(p0, p1, p2, p3, k * step);
    EXPECT_NEAR(glm::length(s.derivatives[i] - expected), 0, 1e-4f) << "output " << i;
  }
  // Keeps the test from passing because the loop skipped everything.
  EXPECT_GT(between, 3);
}

TEST_F(BezierSplineTest, HugeCoordinatesEndInAnErrorInsteadOfSamplingForever) {
  // At 1e7 neighbouring floats are 1 apart, and at 1e12 they are 65536 apart, so adding 0.01
  // leaves the position unchanged and a loop that waits for progress would not end.
  const struct {
    float at, length;
  } cases[] = {{1e7f, 1}, {1e12f, 1e6f}, {1e30f, 1e24f}};
  for (const auto& [at, length] : cases) {
    const Vector3 p0(at, 0, 0), p3(at + length, 0, 0);
    EXPECT_ANY_THROW(Bezier::RenderBezierByLength(p0, p0 + (p3 - p0) / 3.0f, p0 + (p3 - p0) * (2.0f / 3), p3, 0.01f,
                                                  BezierSpline::ACCURACY))
        << at;
  }
  // This one starts at zero, so here the trouble is the sheer extent of 9e7 and not the offset.
  BezierSpline& far = Make({{0, 0, 0}, {0, 0, 3e7f}, {0, 0, 6e7f}, {0, 0, 9e7f}});
  EXPECT_ANY_THROW(far.UpdateSpline(true));
}

TEST_F(BezierSplineTest, ACurveWhoseFourPointsCoincideAddsNoSamples) {
  BezierSpline& one = Make({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}});
  // The second curve is the single point (0, 0, 3). Extra samples there would add entries of zero
  // length to the tables.
  BezierSpline& two = Make({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 3}, {0, 0, 3}, {0, 0, 3}});
  one.UpdateSpline();
  two.UpdateSpline();
  EXPECT_EQ(two.RenderedPoints().size(), one.RenderedPoints().size());
  EXPECT_EQ(two.Length(), one.Length());
}

TEST_F(BezierSplineTest, DistanceQueriesClampAtBothEndsAndInterpolateBetween) {
  BezierSpline& s = Make({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}});
  // Shifted by 5 in x, which tells the two spaces apart: local answers stay on the z axis while
  // world answers have x = 5.
  s.SetTransformSource([] { return engine::TRS({5, 0, 0}, engine::Quaternion(1, 0, 0, 0), Vector3(1)); });
  s.UpdateSpline();
  struct Case {
    float distance;
    Vector3 local;
  };
  for (const Case& c : {Case{-4, {0, 0, 0}}, Case{0, {0, 0, 0}}, Case{1.555f, {0, 0, 1.555f}}, Case{3, {0, 0, 3}},
                        Case{99, {0, 0, 3}}}) {
    const Vector3 local = s.GetPointAtDistance(c.distance, Space::Local);
    EXPECT_NEAR(local.z, c.local.z, 1e-4f) << c.distance;
    EXPECT_NEAR(s.GetPointAtDistance(c.distance, Space::World).x, 5, 1e-5f) << c.distance;
  }
  // Comparisons with NaN are false, so clamping by comparison cannot catch it and it has to be
  // refused explicitly.
  EXPECT_THROW(s.GetPointAtDistance(std::nanf(""), Space::Local), std::runtime_error);
  // The derivative of this curve is 3 along z, so a result of 1 shows that tangents are
  // normalized.
  EXPECT_NEAR(s.GetTangentsAtDistance(1, Space::Local).z, 1, 1e-5f);
}

TEST_F(BezierSplineTest, ARiseThatLevelsOffKeepsItsRadialThroughTheBendThenTakesUpAgain) {
  // A 45 degree climb along +z, a tight bend, then a level stretch.
  BezierSpline& s = Make({{0, 0, 0}, {0, 0.5f, 0.5f}, {0, 1.5f, 1.5f}, {0, 2, 2}, {0, 2.2f, 2.2f}, {0, 2.3f, 2.4f},
                         {0, 2.3f, 2.6f}, {0, 2.3f, 3.7f}, {0, 2.3f, 4.8f}, {0, 2.3f, 6}});
  s.UpdateSpline();
  const auto& n = s.LocalRenderedNormals();
  const auto& r = s.LocalRenderedRadials();
  const auto& t = s.LocalRenderedTangents();
  int keptRadial = 0;
  // Starts at 1 because each sample is compared with the one before it.
  for (size_t i = 1; i < n.size(); ++i) {
    if (n[i] != engine::kUp) {
      // While the slope changes fast the radial stays put and the normal is radial x tangent.
      EXPECT_EQ(r[i], r[i - 1]);
      // The order of the factors sets the sign: with the tangent along +z, a normal of +y needs a
      // radial of -x.
      const Vector3 expected = glm::cross(r[i], t[i]);
      EXPECT_NEAR(glm::length(n[i] - expected), 0, 1e-6f);
      ++keptRadial;
    }
  }
  // Without this the loop could pass on a spline whose normals are all straight up.
  EXPECT_GT(keptRadial, 0);
  EXPECT_EQ(n.back(), engine::kUp);
  // Half a unit before the end is well inside the level stretch, which runs from z = 2.6 to 6.
  EXPECT_EQ(s.GetStandardNormalAtDistance(s.Length() - 0.5f, Space::Local), engine::kUp);
}

TEST_F(BezierSplineTest, MirroredAndAlignedModesEnforceTheOppositeHandle) {
  struct Case {
    Mode mode;
    Vector3 expected;
  };
  // Anchor 3 at (0, 0, 3): edit handle 2; handle 4 is enforced (its length is 2).
  for (const Case& c : {Case{Mode::Mirrored, {0, 1, 4}}, Case{Mode::Aligned, {0, 2 / std::sqrt(2.0f), 3 + 2 / std::sqrt(2.0f)}},
                        Case{Mode::Free, {0, 0, 5}}}) {
    BezierSpline& s = Make({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 5}, {0, 0, 6}, {0, 0, 7}});
    // The index counts control points, not anchors: 3 is the middle anchor of this spline.
    s.SetControlPointMode(3, c.mode);
    s.SetControlPoint(2, {0, -1, 2}, Space::Local);
    const Vector3 h = s.GetControlPoint(4);
    EXPECT_NEAR(glm::length(h - c.expected), 0, 1e-5f) << static_cast<int>(c.mode);
  }
}

TEST_F(BezierSplineTest, MovingAnAnchorCarriesItsHandlesAndALoopKeepsItsEndsTogether) {
  BezierSpline& s = Make({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 5}, {0, 0, 6}, {0, 0, 7}});
  // The anchor moves by 1 in x, and both of its handles must move by the same amount.
  s.SetControlPoint(3, {1, 0, 3}, Space::Local);
  EXPECT_EQ(s.GetControlPoint(2), Vector3(1, 0, 2));
  EXPECT_EQ(s.GetControlPoint(4), Vector3(1, 0, 5));
  // Closing the loop pulls the last anchor onto the first but leaves handle 5 at (0, 0, 6), which
  // is why it is found at (0, 2, 6) after the shared anchor rises by 2.
  s.SetLoop(true);
  EXPECT_EQ(s.GetControlPoint(6), s.GetControlPoint(0));
  s.SetControlPoint(0, {0, 2, 0}, Space::Local);
  EXPECT_EQ(s.GetControlPoint(6), Vector3(0, 2, 0));
  EXPECT_EQ(s.GetControlPoint(1), Vector3(0, 2, 1));
  EXPECT_EQ(s.GetControlPoint(5), Vector3(0, 2, 6));
}

TEST_F(BezierSplineTest, AddCurveContinuesInTheSplinesOwnSpaceOnARotatedObject) {
  BezierSpline& s = Make({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}});
  // Moved, turned and doubled in size, so a curve continued from world values would leave the
  // local z axis and miss the points expected below.
  s.SetTransformSource([] { return engine::TRS({7, 1, 0}, engine::AngleAxis(90, engine::kUp), Vector3(2)); });
  s.UpdateSpline();
  s.AddCurve();
  ASSERT_EQ(s.ControlPointCount(), 7);
  EXPECT_NEAR(glm::length(s.GetControlPoint(4) - Vector3(0, 0, 4.5f)), 0, 1e-5f);
  EXPECT_NEAR(glm::length(s.GetControlPoint(6) - Vector3(0, 0, 12)), 0, 1e-5f);
  // New control points are not in the sampled tables until the next rebuild.
  EXPECT_TRUE(s.IsNeedingUpdate());
}

TEST_F(BezierSplineTest, AThrottledRebuildKeepsTheSplineMarkedAndRaisesNothing) {
  double now = 0;
  BezierSpline& s = Make({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}});
  // The clock reads the local variable by reference, so the test moves time by assigning to it.
  s.SetClock([&] { return now; }, false);
  int raised = 0;
  s.SubscribeOnUpdated([&] { ++raised; });
  s.UpdateSpline();  // the first rebuild is never throttled
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(s.IsNeedingUpdate());

  s.SetControlPoint(3, {0, 0, 6}, Space::Local);
  // Half a second after the first rebuild is too soon for an unforced one. The old length of 3
  // stays readable, and the mark remains so that the edit is not lost.
  now = 0.5;
  s.UpdateSpline();
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(s.IsNeedingUpdate());
  EXPECT_NEAR(s.Length(), 3, 1e-3f);

  s.UpdateSpline(true);  // generators force the rebuild
  EXPECT_EQ(raised, 2);
  // Moving the last anchor to z = 6 carried its handle from 2 to 5. The line is still straight and
  // 6 long but its speed is uneven, hence the wider tolerance.
  EXPECT_NEAR(s.Length(), 6, 1e-2f);

  s.SetControlPoint(3, {0, 0, 3}, Space::Local);
  // 1.1 s after the forced rebuild, late enough for an unforced call to go through and clear the
  // mark.
  now = 1.6;
  s.UpdateSpline();
  EXPECT_EQ(raised, 3);
  EXPECT_FALSE(s.IsNeedingUpdate());
}

TEST_F(BezierSplineTest, AHandlerCanQueryAZeroLengthSplineWithoutRebuildingItAgain) {
  BezierSpline& s = Make({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}});
  int raised = 0;
  // The query runs inside the update event. If a zero length were taken to mean "not built yet",
  // it would start another rebuild, which would raise the event again without end.
  s.SubscribeOnUpdated([&] {
    ++raised;
    EXPECT_EQ(s.GetPointAtDistance(0.5f, Space::Local), Vector3(1, 1, 1));
  });
  s.UpdateSpline();
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(s.Length(), 0);
}

TEST_F(BezierSplineTest, BadControlPointListsAreRejectedWithTheirCounts) {
  BezierSpline s;
  // A valid list has 3n + 1 points for n curves and one mode per anchor. Three points are too few,
  // five fit no whole number of curves, and four points with a single mode lack one for the second
  // anchor.
  EXPECT_THROW(s.SetControlPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {Mode::Free, Mode::Free}), std::invalid_argument);
  EXPECT_THROW(s.SetControlPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, {Mode::Free, Mode::Free}),
               std::invalid_argument);
  EXPECT_THROW(s.SetControlPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {Mode::Free}), std::invalid_argument);
  EXPECT_EQ(s.ControlPointCount(), 4);  // the previous points are kept
}

TEST_F(BezierSplineTest, ParameterQueriesAreInWorldSpace) {
  BezierSpline& s = Make({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}, {0, 0, 5}, {0, 0, 6}});
  s.SetTransformSource([] { return engine::TRS({1, 0, 0}, engine::Quaternion(1, 0, 0, 0), Vector3(2)); });
  s.UpdateSpline();
  // The parameter runs over the whole spline, so 0.5 is the shared anchor (0, 0, 3). Doubled and
  // shifted by 1 in x, it becomes (1, 0, 6).
  EXPECT_NEAR(glm::length(s.GetPoint(0.5f) - Vector3(1, 0, 6)), 0, 1e-5f);
  EXPECT_NEAR(glm::length(s.GetPoint(1) - Vector3(1, 0, 12)), 0, 1e-5f);
  // Of length 1 in spite of the scale of 2.
  EXPECT_NEAR(glm::length(s.GetDirection(0.25f) - Vector3(0, 0, 1)), 0, 1e-5f);
  EXPECT_NEAR(s.GetDistance(2), s.Length(), 1e-6f);
}

TEST_F(BezierSplineTest, WorldSamplesFollowTheObjectAtEachRebuild) {
  BezierSpline& s = Make({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}});
  Vector3 at(0, 5, 0);
  s.SetTransformSource([&] { return engine::TRS(at, engine::Quaternion(1, 0, 0, 0), Vector3(1)); });
  s.UpdateSpline();
  EXPECT_EQ(s.RenderedPoints().front(), Vector3(0, 5, 0));
  EXPECT_NEAR(glm::length(s.GetPointAtDistance(3, Space::World) - Vector3(0, 5, 3)), 0, 1e-5f);
  // Changing the position does not touch the control points, so the rebuild is forced to take new
  // world samples.
  at = {0, 7, 0};
  s.UpdateSpline(true);
  EXPECT_EQ(s.RenderedPoints().size(), s.LocalRenderedPoints().size());
  EXPECT_EQ(s.RenderedPoints().back(), Vector3(0, 7, 3));
  EXPECT_NEAR(glm::length(s.GetPointAtDistance(1, Space::World) - Vector3(0, 7, 1)), 0, 1e-5f);
  // Local answers do not depend on where the object stands, so the two spaces differ by exactly
  // its position.
  EXPECT_EQ(s.GetPointAtDistance(1, Space::Local), s.GetPointAtDistance(1, Space::World) - at);
}

}  // namespace
