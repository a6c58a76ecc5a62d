// The rail mesh generators: tube and strip counts, frames near vertical, sides for either
// direction, the collider strip's extent and outward faces, and the strip as a physics collider.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/MathHelpers.h"
#include "engine/physics/World.h"
#include "engine/platform/Log.h"
#include "fakes/PhysicsDescs.h"
#include "gameplay/Spline/BezierSpline.h"
#include "gameplay/Spline/SplineColliderSurfaceGenerator.h"
#include "gameplay/Spline/SplineMeshGenerator.h"
#include "gameplay/Spline/SplineRailMeshGenerator.h"
#include "gameplay/Spline/SplineTubeMeshGenerator.h"

namespace {

using namespace vantry::Commons::Extras::Spline;
using vantry::Editor::Game::Spline::SplineColliderSurfaceGenerator;
using vantry::Utility::SplineTubeMeshGenerator::SplineRailMeshGenerator;
using vantry::Utility::SplineTubeMeshGenerator::SplineTubeMeshGenerator;
using engine::Vector3;
using Space = BezierSpline::Space;

// Builds short splines in code, runs the tube, rail, collider strip and road generators on them,
// and compares counts, bounds and normals with numbers worked out by hand. A test takes the
// address of a spline declared before its generator, generates, then reads the generator's public
// buffers or the returned mesh. Straight splines make the expected counts follow from the length
// alone, while curved ones check winding and collision. The log is silenced around each test.
class SplineMeshGeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetSink([](engine::LogLevel, std::string_view) {}); }
  void TearDown() override { engine::Log::SetSink(nullptr); }
};

// Makes s a straight spline from `from` to `to`, handles at thirds.
void Straight(BezierSpline& s, const Vector3& from, const Vector3& to) {
  // Handles at exact thirds make the cubic run at constant speed, so distance and curve parameter
  // grow together. From z = 0 to 10 the control points are 0, 3.33, 6.67 and 10. With equal ends
  // all four points coincide and the length is zero.
  s.SetControlPoints({from, from + (to - from) / 3.0f, from + (to - from) * (2.0f / 3), to},
                     {BezierControlPointMode::Free, BezierControlPointMode::Free});
}

TEST_F(SplineMeshGeneratorTest, ATubeOfLengthTenHasTwentySegmentsAndFanCaps) {
  BezierSpline spline;
  Straight(spline, {0, 0, 0}, {0, 0, 10});
  SplineTubeMeshGenerator tube;
  tube.spline = &spline;
  tube.CreateMesh();
  ASSERT_TRUE(tube.mesh);
  // Twenty segments need 21 rings. A ring has six sides plus a repeated seam vertex, so 7, and the
  // caps add six vertices each: 21 * 7 + 12 = 159.
  EXPECT_EQ(tube.mesh->positions.size(), 21u * 7 + 12);
  // Each of the 20 segments has six quads of two triangles, 20 * 6 * 2 = 240.
  EXPECT_EQ(tube.bodyTriIndices.size(), 240u * 3);
  // A fan over six rim vertices takes 6 - 2 = 4 triangles.
  EXPECT_EQ(tube.startCapTriIndices.size(), 4u * 3);
  EXPECT_EQ(tube.endCapTriIndices.size(), 4u * 3);
  EXPECT_EQ(tube.mesh->indices.size(), (240u + 8) * 3);
  // Body, start cap and end cap stay three sub-meshes.
  ASSERT_EQ(tube.mesh->subMeshes.size(), 3u);
  EXPECT_EQ(tube.mesh->SubMeshIndices(0), tube.bodyTriIndices);
  EXPECT_EQ(tube.mesh->SubMeshIndices(1), tube.startCapTriIndices);
  EXPECT_EQ(tube.mesh->SubMeshIndices(2), tube.endCapTriIndices);
  EXPECT_FLOAT_EQ(tube.highestPointLocal, 0.4f);
  EXPECT_FLOAT_EQ(tube.lowestPointLocal, -0.4f);
  // The seam vertex repeats the ring's first with u = 1.
  EXPECT_EQ(tube.mesh->positions[6], tube.mesh->positions[0]);
  EXPECT_EQ(tube.mesh->uvs[6].x, 1);
}

TEST_F(SplineMeshGeneratorTest, ASplineWithoutLengthGivesNoTubeAndAnyLengthAtLeastOneSegment) {
  struct Case {
    float length;
    bool hasMesh;
  };
  // Length 10 gave 20 segments, so 0.5 is exactly one step and 0.02 is far below one. The short
  // spline must still be rounded up to a segment, while zero leaves the optional mesh empty.
  for (const Case& c : {Case{0, false}, Case{0.02f, true}, Case{0.5f, true}}) {
    BezierSpline spline;
  Straight(spline, {0, 0, 0}, {0, 0, c.length});
    SplineTubeMeshGenerator tube;
    tube.spline = &spline;
    tube.CreateMesh();
    EXPECT_EQ(tube.mesh.has_value(), c.hasMesh) << c.length;
    if (tube.mesh) {
      // One segment is the lower bound: two triangles, so six indices, for each radial side.
      EXPECT_GE(tube.bodyTriIndices.size(), 6u * tube.radialResolution);
    }
  }
}

TEST_F(SplineMeshGeneratorTest, NearVerticalTangentsStillGiveRoundRings) {
  // The cross product of a vertical tangent with world up is zero and cannot be normalised. The
  // tilted directions come close to that case without reaching it, both going up and going down.
  for (const Vector3& direction : {Vector3(0, 1, 0), Vector3(0, -1, 0), Vector3(0, 1, 0.05f), Vector3(0, -1, 0.1f)}) {
    BezierSpline spline;
  Straight(spline, {0, 0, 0}, direction * 3.0f);
    SplineTubeMeshGenerator tube;
    tube.spline = &spline;
    tube.CreateMesh();
    ASSERT_TRUE(tube.mesh);
    // A NaN normal fails this too, because no comparison with NaN holds.
    for (size_t i = 0; i < tube.mesh->normals.size(); ++i)
      ASSERT_NEAR(glm::length(tube.mesh->normals[i]), 1, 1e-4f) << "vertex " << i << " going " << direction.y;
    EXPECT_NE(tube.prevBinormal, Vector3(0));
  }
}

TEST_F(SplineMeshGeneratorTest, TheLeftTubeIsOnTheSameWorldSideWhicheverWayTheRailRuns) {
  // Reversing the rail reverses its tangent, which would swap the sides of a frame built from the
  // tangent alone. Both runs must still put the left tube at negative x.
  for (float z : {10.0f, -10.0f}) {
    BezierSpline spline;
  Straight(spline, {0, 0, 0}, {0, 0, z});
    SplineRailMeshGenerator rail;
    rail.spline = &spline;
    const auto left = rail.GenerateMesh(-rail.railWidth / 2);
    ASSERT_TRUE(left);
    float x = 0;
    // The average of the first ring's distinct vertices is its centre. The seam vertex is left
    // out, since it would count the first vertex twice.
    for (int j = 0; j < rail.radialResolution; ++j) x += left->positions[j].x;
    EXPECT_NEAR(x / rail.radialResolution, -2, 1e-4f) << z;
  }
}

TEST_F(SplineMeshGeneratorTest, ARailMergesBothTubesAndBuildsAStripCoveringThem) {
  BezierSpline spline;
  Straight(spline, {0, 0, 0}, {0, 0, 10});
  SplineRailMeshGenerator rail;
  rail.spline = &spline;
  rail.objectName = "Rail (3)";
  rail.CreateMesh();
  ASSERT_TRUE(rail.mesh);
  // Twice the single tube's 159 vertices, 318. The second tube's indices have to be shifted past
  // the first tube's vertices when the two are merged.
  EXPECT_EQ(rail.mesh->positions.size(), 2u * (21 * 7 + 12));
  EXPECT_EQ(rail.mesh->indices.size(), 2u * (240 + 8) * 3);
  for (uint32_t index : rail.mesh->indices) ASSERT_LT(index, rail.mesh->positions.size());
  EXPECT_EQ(rail.renderMeshName, "Rail");
  EXPECT_EQ(rail.colliderMeshName, "Rail_Collider");
  // Starting from a real vertex keeps the origin out of the box unless the strip itself reaches
  // it.
  engine::physics::Aabb box{rail.colliderMesh.positions[0], rail.colliderMesh.positions[0]};
  for (const Vector3& p : rail.colliderMesh.positions) box.Grow(p);
  // The tube centres lie 2 from the middle and the tube radius is 0.4, so the strip reaches 2.4 to
  // either side. Its top is level with the tubes at 0.4 and its underside is at -0.6, a thickness
  // of 1.
  EXPECT_NEAR(box.min.x, -2.4f, 1e-5f);
  EXPECT_NEAR(box.max.x, 2.4f, 1e-5f);
  EXPECT_NEAR(box.max.y, 0.4f, 1e-5f);
  EXPECT_NEAR(box.min.y, -0.6f, 1e-5f);
}

TEST_F(SplineMeshGeneratorTest, AGenerationRightAfterAnEditUsesTheNewPoints) {
  double now = 0;
  BezierSpline spline;
  Straight(spline, {0, 0, 0}, {0, 0, 10});
  spline.SetClock([&] { return now; }, false);  // authoring: rebuilds are throttled
  SplineRailMeshGenerator rail;
  rail.spline = &spline;
  rail.CreateMesh();
  // Moving the end from 10 to 20 doubles the length, so the second mesh needs 41 rings instead of
  // 21. Nothing here calls UpdateSpline between the edit and the second generation.
  spline.SetControlPoint(3, {0, 0, 20}, Space::Local);
  now = 0.2;
  rail.CreateMesh();
  ASSERT_TRUE(rail.mesh);
  EXPECT_EQ(rail.mesh->positions.size(), 2u * (41 * 7 + 12));
  EXPECT_FALSE(spline.IsNeedingUpdate());
}

TEST_F(SplineMeshGeneratorTest, TrimmedNamesLoseOnlyTheCopyCounter) {
  struct Case {
    const char* name;
    const char* trimmed;
  };
  // The space before the counter is optional and goes with it. A name that is nothing but a
  // counter is kept, and a counter that is not at the end is part of the name.
  for (const Case& c : {Case{"Rail (3)", "Rail"}, Case{"Rail(3)", "Rail"}, Case{"Rail", "Rail"},
                        Case{"(3)", "(3)"}, Case{"Rail (3) x", "Rail (3) x"}, Case{"", ""}}) {
    SplineRailMeshGenerator rail;
    rail.objectName = c.name;
    EXPECT_EQ(rail.GetTrimmedTransformName(), c.trimmed) << c.name;
  }
}

TEST_F(SplineMeshGeneratorTest, AStripHasACrossSectionPerStepAndOneAtTheVeryEnd) {
  for (float length : {3.0f, 10.0f, 10.1f}) {
    BezierSpline spline;
  Straight(spline, {0, 0, 0}, {0, 0, length});
    SplineColliderSurfaceGenerator strip;
    const engine::MeshData mesh = strip.GenerateMeshCollider({}, 4.8f, 0.4f, &spline);
    // For length 10, 10 / 0.3 rounds up to 34 steps, so 35 cross-sections with the last step
    // shorter. Using the spline's own length keeps rounding the same near exact multiples such as
    // 3.0.
    const int sections = static_cast<int>(std::ceil(spline.Length() / 0.3f)) + 1;
    // Eight vertices per cross-section, since the four sides do not share corners, plus four for
    // each cap.
    EXPECT_EQ(mesh.positions.size(), 8u * sections + 8) << length;
    // The last cross-section (before the end cap's four) sits at the spline's end.
    const Vector3 lastTop = mesh.positions[mesh.positions.size() - 4 - 8];
    EXPECT_NEAR(lastTop.z, length, 1e-3f) << length;
    // Four quads of six indices join neighbouring cross-sections, and two cap quads add 12: 24 *
    // 34 + 12 = 828 for 35 sections.
    EXPECT_EQ(mesh.indices.size(), 6u * 4 * (sections - 1) + 12);
    // Top, bottom, sides and caps.
    ASSERT_EQ(mesh.subMeshes.size(), 4u) << length;
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(mesh.SubMeshIndices(i), strip.indices[i]) << length;
  }
}

TEST_F(SplineMeshGeneratorTest, EveryStripTriangleFacesOutward) {
  // A rail that climbs and comes down again.
  BezierSpline spline;
  spline.SetControlPoints({{0, 0, 0}, {0, 3, 4}, {0, 3, 8}, {0, 0, 12}},
                          {BezierControlPointMode::Free, BezierControlPointMode::Free});
  SplineColliderSurfaceGenerator strip;
  const engine::MeshData mesh = strip.GenerateMeshCollider({}, 4.8f, 0.4f, &spline);
  const Vector3 endTangent = spline.GetTangentsAtDistance(spline.Length(), Space::Local);
  const size_t caps = strip.indices[3].size();
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vector3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                  c = mesh.positions[mesh.indices[i + 2]];
    // The winding order decides the direction of this cross product; its length does not matter
    // here.
    const Vector3 n = glm::cross(b - a, c - a);
    // The generator's vertex normals point out of the strip, except on the end cap, whose
    // normals are the reversed tangent like the start cap's.
    const bool endCap = i >= mesh.indices.size() - caps / 2;
    const Vector3 outward = endCap ? endTangent : mesh.normals[mesh.indices[i]];
    ASSERT_GT(glm::dot(n, outward), 0) << "triangle " << i / 3;
  }
}

TEST_F(SplineMeshGeneratorTest, TheStripHoldsAStickDroppedOntoItAtTopSpeed) {
  BezierSpline spline;
  spline.SetControlPoints({{0, 0, 0}, {0, -1, 10}, {0, -1, 20}, {0, -3, 30}},
                          {BezierControlPointMode::Free, BezierControlPointMode::Free});
  SplineRailMeshGenerator rail;
  rail.spline = &spline;
  rail.CreateMesh();
  engine::physics::World world;
  world.CreateMesh(palomir::testing::Desc(10),
                   std::make_shared<const engine::physics::TriangleMesh>(rail.colliderMesh));
  const auto body = world.CreateBody(palomir::testing::BodyAt(1, {0, 4, 12}, true));
  world.CreateCapsule(palomir::testing::Desc(2, body), 0.2f, 5, 0);
  // At 0.02 s a step this is 5 units down, five times the strip's thickness. A test of the end
  // positions alone could miss the strip altogether.
  world.SetVelocity(body, {0, -250, 20});
  for (int step = 0; step < 10; ++step) world.Step(0.02f);
  const Vector3 p = world.BodyPose(body).position;
  const Vector3 under = spline.GetPointAtDistance(p.z, Space::Local);  // roughly: the rail is gentle
  EXPECT_GT(p.y, under.y + 0.4f);
  // The strip's top is 0.4 above the spline. The extra 0.5 leaves room for the capsule's radius of
  // 0.2 and some bounce.
  EXPECT_LT(p.y, under.y + 0.4f + 0.5f);
}

TEST_F(SplineMeshGeneratorTest, TheRoadMeshFollowsItsSplineWhileEnabled) {
  BezierSpline spline;
  Straight(spline, {0, 0, 0}, {0, 0, 10});
  SplineMeshGenerator road;
  road.spline = &spline;
  road.stepLength = 1;
  // Enabling comes before the update, because the spline's update is what makes the road build its
  // mesh; the test never asks the road for one.
  road.OnEnabled();
  spline.UpdateSpline();
  ASSERT_TRUE(road.mesh);
  // Steps of 1 over length 10 give 11 cross-sections of six vertices, and the two ends add eight:
  // 74.
  EXPECT_EQ(road.mesh->positions.size(), 6u * 11 + 8);
  EXPECT_EQ(road.vertexIndicesBySegment.size(), 11u);
  ASSERT_EQ(road.mesh->subMeshes.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(road.mesh->SubMeshIndices(i), road.indices[i]);
  const Vector3 before = road.vertices[road.vertexIndicesBySegment[0][0]];
  // The start takes the whole offset, while the section at distance 5 lies beyond the cross-over
  // distance of 3 and keeps its original place.
  road.SetCrossOverDistance(3, {0, 1, 0});
  EXPECT_EQ(road.vertices[road.vertexIndicesBySegment[0][0]], before + Vector3(0, 1, 0));
  EXPECT_EQ(road.vertices[road.vertexIndicesBySegment[5][0]], road.originalVerticePositions[road.vertexIndicesBySegment[5][0]]);

  road.OnDisabled();
  spline.SetControlPoints({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}},
                          {BezierControlPointMode::Free, BezierControlPointMode::Free});
  // The spline is now 3 long and would give 6 * 4 + 8 = 32 vertices. The count staying at 74 shows
  // that a disabled road no longer follows.
  spline.UpdateSpline(true);
  EXPECT_EQ(road.mesh->positions.size(), 6u * 11 + 8);
}

}  // namespace
