// Sphere-overlap and ray queries: caller buffers, nearest-first truncation, triggers, layer bit
// masks, triangles rather than bounds, one-sided faces and origins inside shapes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/math/MathHelpers.h"
#include "engine/physics/World.h"
#include "fakes/PhysicsDescs.h"
#include "fakes/TestMeshes.h"

namespace {

using namespace engine;
using namespace engine::physics;
using palomir::testing::BoxMesh;
using palomir::testing::Desc;

// Checks overlap and ray queries on World directly, with no step taken: colliders are made, a
// query fills a buffer supplied by the caller, and its count and hits are compared. Row gives
// evenly spaced spheres for ordering, truncation and distance limits; the other tests build a
// small world of their own from primitives or meshes.
Pose At(const Vector3& p) { return {p, Quaternion(1, 0, 0, 0)}; }

// Five spheres of radius 0.5 along +x at 2, 4, 6, 8, 10, created out of order, owners = x.
struct Row {
  World world;
  Row() {
    // The creation order is mixed, so nearest-first results cannot come from it by chance, and the
    // owner number doubles as the x position.
    for (float x : {6.0f, 2.0f, 10.0f, 4.0f, 8.0f}) world.CreateSphere(Desc(static_cast<uint64_t>(x), {}, At({x, 0, 0})), 0.5f);
  }
};

TEST(PhysicsQueries, OverlapSphereKeepsTheNearestWhenTheBufferIsFull) {
  struct Case {
    size_t capacity;
    std::vector<uint64_t> owners;
  };
  for (const Case& c : {Case{0, {}}, Case{1, {2}}, Case{2, {2, 4}}, Case{5, {2, 4, 6, 8, 10}}, Case{8, {2, 4, 6, 8, 10}}}) {
    Row row;
    std::vector<OverlapHit> hits(c.capacity);
    // Radius 11 reaches all five spheres, so only the capacity limits the count: two slots give
    // owners 2 and 4, an empty buffer gives 0.
    const int count = row.world.OverlapSphere({0, 0, 0}, 11, ~0u, false, hits);
    std::vector<uint64_t> owners;
    for (int i = 0; i < count; ++i) owners.push_back(hits[i].owner);
    EXPECT_EQ(owners, c.owners) << "capacity " << c.capacity;
  }
}

TEST(PhysicsQueries, RaycastReturnsEveryHitNearestFirstAndKeepsTheNearestWhenFull) {
  struct Case {
    size_t capacity;
    std::vector<uint64_t> owners;
  };
  for (const Case& c : {Case{1, {2}}, Case{3, {2, 4, 6}}, Case{6, {2, 4, 6, 8, 10}}}) {
    Row row;
    std::vector<RayHit> hits(c.capacity);
    const int count =
        row.world.Raycast({0, 0, 0}, {1, 0, 0}, std::numeric_limits<float>::infinity(), ~0u, false, hits);
    std::vector<uint64_t> owners;
    for (int i = 0; i < count; ++i) owners.push_back(hits[i].owner);
    EXPECT_EQ(owners, c.owners) << "capacity " << c.capacity;
    if (count > 0) {
      // The first sphere's centre at 2 less its radius of 0.5.
      EXPECT_NEAR(hits[0].distance, 1.5f, 1e-5f);
      EXPECT_EQ(hits[0].normal, Vector3(-1, 0, 0));
    }
  }
}

TEST(PhysicsQueries, MasksAreBitMasksAndTriggersNeedTheFlag) {
  World world;
  world.CreateSphere(Desc(1, {}, At({0, 0, 0}), 3), 0.5f);         // solid on layer 3
  world.CreateSphere(Desc(2, {}, At({0, 0, 3}), 3, true), 0.5f);   // trigger on layer 3
  world.CreateSphere(Desc(3, {}, At({0, 0, 6}), 1), 0.5f);         // solid on layer 1
  struct Case {
    uint32_t mask;
    bool triggers;
    int overlaps;
  };
  // A mask of 3 means the bits of layers 0 and 1, not layer 3, so it finds just the solid on layer
  // 1, with or without triggers.
  for (const Case& c : {Case{1u << 3, false, 1}, Case{1u << 3, true, 2}, Case{3u, false, 1}, Case{3u, true, 1},
                        Case{(1u << 3) | (1u << 1), true, 3}, Case{0u, true, 0}}) {
    std::array<OverlapHit, 4> overlaps;
    std::array<RayHit, 4> rays;
    // The sphere spans z -1 to 7 and the ray below z -5 to 15, so both cover all three colliders
    // and share one expected count.
    EXPECT_EQ(world.OverlapSphere({0, 0, 3}, 4, c.mask, c.triggers, overlaps), c.overlaps)
        << "mask " << c.mask << " triggers " << c.triggers;
    EXPECT_EQ(world.Raycast({0, 0, -5}, {0, 0, 1}, 20, c.mask, c.triggers, rays), c.overlaps)
        << "mask " << c.mask << " triggers " << c.triggers;
  }
}

TEST(PhysicsQueries, ALayerSwitchAppliesToQueriesAtOnce) {
  World world;
  const ColliderId rail = world.CreateMesh(Desc(1, {}, {}, 2), BoxMesh({-2, -1, -5}, {2, 0, 5}));
  std::array<OverlapHit, 2> hits;
  EXPECT_EQ(world.OverlapSphere({0, 0.5f, 0}, 1, 1u << 2, false, hits), 1);
  world.SetLayer(rail, 3);
  // The sphere still crosses the top face at y = 0; only the layer differs, and no step was needed
  // for the change to count.
  EXPECT_EQ(world.OverlapSphere({0, 0.5f, 0}, 1, 1u << 2, false, hits), 0);
  EXPECT_EQ(world.OverlapSphere({0, 0.5f, 0}, 1, 1u << 3, false, hits), 1);
}

TEST(PhysicsQueries, DisabledAndInactiveCollidersAreNotFound) {
  World world;
  const ColliderId a = world.CreateSphere(Desc(1, {}, At({0, 0, 0})), 0.5f);
  const ColliderId b = world.CreateSphere(Desc(2, {}, At({0, 0, 2})), 0.5f);
  world.SetEnabled(a, false);
  world.SetColliderOwnerActive(b, false);
  std::array<OverlapHit, 4> hits;
  std::array<RayHit, 4> rays;
  EXPECT_EQ(world.OverlapSphere({0, 0, 1}, 3, ~0u, true, hits), 0);
  EXPECT_EQ(world.Raycast({0, 0, -5}, {0, 0, 1}, 20, ~0u, true, rays), 0);
  world.SetEnabled(a, true);
  // Only a comes back, as b's owner is still inactive: either switch alone hides a collider.
  EXPECT_EQ(world.OverlapSphere({0, 0, 1}, 3, ~0u, true, hits), 1);
}

TEST(PhysicsQueries, SphereOverlapTestsMeshTrianglesNotBounds) {
  World world;
  // One long diagonal triangle: its bounds hold the sphere, the triangle itself is far from it.
  MeshData mesh;
  mesh.positions = {{0, 0, 0}, {10, 0, 10}, {10, 0.1f, 10}};
  mesh.indices = {0, 1, 2};
  world.CreateMesh(Desc(1), std::make_shared<const TriangleMesh>(mesh));
  world.CreateMesh(Desc(2, {}, At({0, 0, 20})), BoxMesh({-2, -2, -2}, {2, 2, 2}));
  std::array<OverlapHit, 4> hits;
  // The triangle hugs the line x = z. From (8, 2) that line is 6 / 1.414 = 4.2 away, beyond the
  // radius of 1; from (5, 5.5) it is only 0.35 away.
  EXPECT_EQ(world.OverlapSphere({8, 0.05f, 2}, 1, ~0u, false, hits), 0);
  EXPECT_EQ(world.OverlapSphere({5, 0.05f, 5.5f}, 1, ~0u, false, hits), 1);
  // Wholly inside a closed mesh box, touching none of its faces.
  EXPECT_EQ(world.OverlapSphere({0, 0, 20}, 1, ~0u, false, hits), 0);
  // The face at y = 2 is 0.5 away, within the radius, while from the centre each face was 2 away.
  EXPECT_EQ(world.OverlapSphere({0, 1.5f, 20}, 1, ~0u, false, hits), 1);
}

TEST(PhysicsQueries, RaysHitMeshFacesFromTheFrontOnly) {
  World world;
  world.CreateMesh(Desc(1), BoxMesh({-2, -1, -5}, {2, 0, 5}));
  std::array<RayHit, 2> hits;
  struct Case {
    Vector3 origin, direction;
    int count;
    float distance;
    Vector3 normal;
  };
  for (const Case& c : {Case{{0, 3, 0}, {0, -1, 0}, 1, 3, {0, 1, 0}},    // from above: the top face
                        Case{{0, -0.5f, 0}, {0, 1, 0}, 0, 0, {}},         // from inside: no face is hit
                        Case{{0, -4, 0}, {0, 1, 0}, 1, 3, {0, -1, 0}},    // from below: the bottom face
                        Case{{0, 3, 0}, {0, 1, 0}, 0, 0, {}}}) {          // away from it
    const int count = world.Raycast(c.origin, c.direction, 10, ~0u, false, hits);
    ASSERT_EQ(count, c.count) << c.origin.y;
    // With no hit the buffer may still hold values from an earlier case, so it is read only after
    // a hit.
    if (count) {
      EXPECT_NEAR(hits[0].distance, c.distance, 1e-5f);
      EXPECT_EQ(hits[0].normal, c.normal);
    }
  }
}

TEST(PhysicsQueries, ARayStartingInsideAPrimitiveDoesNotHitIt) {
  World world;
  world.CreateSphere(Desc(1, {}, At({0, 0, 0})), 1);
  world.CreateCapsule(Desc(2, {}, At({0, 0, 10})), 0.5f, 4, 0);
  world.CreateBox(Desc(3, {}, {{0, 0, 20}, AngleAxis(30, {0, 1, 0})}), {1, 1, 1});
  std::array<RayHit, 4> hits;
  for (float z : {0.0f, 10.0f, 20.0f}) {
    const int count = world.Raycast({0.2f, 0, z}, {0, 0, 1}, 100, ~0u, false, hits);
    // Starting in one shape, the ray still sees those ahead of it.
    EXPECT_EQ(count, z == 0 ? 2 : (z == 10 ? 1 : 0)) << z;
    for (int i = 0; i < count; ++i) EXPECT_GT(hits[i].distance, 0.0f);
  }
}

TEST(PhysicsQueries, RaysStopAtTheirMaximumDistance) {
  Row row;
  std::array<RayHit, 5> hits;
  // Distance is in world units, not multiples of the direction: near surfaces lie at 1.5, 3.5 and
  // 5.5, so 3.6 gives two hits, while 3.6 times the direction's length of 2 would reach the third.
  EXPECT_EQ(row.world.Raycast({0, 0, 0}, {2, 0, 0}, 3.6f, ~0u, false, hits), 2);
  // A zero direction gives no hits, not an error.
  EXPECT_EQ(row.world.Raycast({0, 0, 0}, {0, 0, 0}, 100, ~0u, false, hits), 0);
}

TEST(PhysicsQueries, RotatedMeshesAndBoxesAreQueriedInTheirOwnFrame) {
  World world;
  world.CreateMesh(Desc(1, {}, {{0, 0, 0}, AngleAxis(90, {0, 0, 1})}), BoxMesh({-1, -0.5f, -1}, {1, 0.5f, 1}));
  std::array<RayHit, 2> hits;
  // Rotated a quarter turn about z, the box is 1 wide along y... and 0.5 along x.
  ASSERT_EQ(world.Raycast({5, 0, 0}, {-1, 0, 0}, 10, ~0u, false, hits), 1);
  // The box's y half size, 0.5, now lies along x, so the ray from 5 travels 4.5; without the
  // rotation it would stop at x = 1 after 4.
  EXPECT_NEAR(hits[0].distance, 4.5f, 1e-5f);
  EXPECT_NEAR(hits[0].normal.x, 1, 1e-5f);
}

}  // namespace
