/*
 * Builds meshes with the factory and judges them by geometry instead of stored vertex lists.
 * Closed shapes go through one table: each mesh's signed volume is compared with a formula, then
 * its triangles are checked for area and for agreement with the vertex normals. The curved tube is
 * checked ring by ring against its path. The last two tests feed Mesh itself inconsistent or
 * minimal data, to pin down its error messages, generated normals and revision counter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFactory.h"

namespace {

// Divergence theorem: positive only when every face is wound outward.
double SignedVolume(const engine::Mesh& m) {
  double v = 0.0;
  const auto& p = m.Positions();
  const auto& i = m.Indices();
  // Each term is six times the signed volume of the tetrahedron between the origin and one
  // triangle. A triangle wound the wrong way subtracts its share, so the sum falls short. For the
  // 1 x 2 x 3 box the terms add up to 36, and 36 / 6 gives 6.
  for (size_t t = 0; t < i.size(); t += 3) v += glm::dot(p[i[t]], glm::cross(p[i[t + 1]], p[i[t + 2]]));
  return v / 6.0;
}

// Area of a regular polygon whose corners lie on a circle of radius r. Eight sides at r = 0.5 give
// about 0.707, while the circle has 0.785, so a tube compared with the circle would miss the 1e-4
// tolerance.
double PolygonArea(double r, int sides) { return 0.5 * sides * r * r * std::sin(2.0 * glm::pi<double>() / sides); }

struct ClosedMeshCase {
  std::string name;
  std::function<engine::Mesh()> make;
  double volume;
  double tolerance;  // relative
};

}  // namespace

TEST(MeshFactory, ClosedMeshesEncloseTheirVolumeWithOutwardFacesAndNormals) {
  const double pi = glm::pi<double>();
  const std::vector<glm::vec3> straight = {{0, 0, 0}, {0, 0, 2}, {0, 0, 5}};
  const std::vector<glm::vec3> vertical = {{0, 0, 0}, {0, 3, 0}};
  // The tube cases capture the paths by reference, so the paths must be declared before this
  // table. A capsule's height includes its caps: 3.0 less two radii of 0.5 leaves a cylinder of
  // 2.0. At height 0.2 no cylinder is left and a full sphere is expected.
  const std::vector<ClosedMeshCase> cases = {
      {"box", [] { return engine::MeshFactory::Box({1, 2, 3}); }, 6.0, 1e-6},
      {"sphere", [] { return engine::MeshFactory::Sphere(1.5f, 64, 48); }, 4.0 / 3.0 * pi * 1.5 * 1.5 * 1.5, 0.01},
      {"capsule", [] { return engine::MeshFactory::Capsule(0.5f, 3.0f, 64, 24); },
       pi * 0.25 * 2.0 + 4.0 / 3.0 * pi * 0.125, 0.01},
      {"capsule shorter than its caps", [] { return engine::MeshFactory::Capsule(0.5f, 0.2f, 64, 24); },
       4.0 / 3.0 * pi * 0.125, 0.01},
      {"straight tube", [&] { return engine::MeshFactory::Tube(straight, 0.25f, 16); }, PolygonArea(0.25, 16) * 5.0,
       1e-4},
      {"vertical tube", [&] { return engine::MeshFactory::Tube(vertical, 0.5f, 8); }, PolygonArea(0.5, 8) * 3.0, 1e-4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Mesh mesh = c.make();
    EXPECT_NEAR(SignedVolume(mesh), c.volume, c.volume * c.tolerance);
    const auto& p = mesh.Positions();
    const auto& n = mesh.Normals();
    const auto& idx = mesh.Indices();
    for (const auto& normal : n) ASSERT_NEAR(glm::length(normal), 1.0f, 1e-4f);
    for (size_t t = 0; t < idx.size(); t += 3) {
      // The cross product of two edges points out of the front side, and its length is twice the
      // area. It is compared with the sum of the corner normals because a smooth normal need not
      // match the face exactly.
      const glm::vec3 face = glm::cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
      ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << t / 3;
      ASSERT_GT(glm::dot(face, n[idx[t]] + n[idx[t + 1]] + n[idx[t + 2]]), 0.0f) << "triangle " << t / 3;
    }
  }
}

TEST(MeshFactory, TubeFollowsACurvedPathWithoutTwisting) {
  std::vector<glm::vec3> path;
  for (int i = 0; i <= 40; ++i) path.emplace_back(0.0f, 2.0f * std::sin(i * 0.1f), static_cast<float>(i));
  const float radius = 0.3f;
  const engine::Mesh tube = engine::MeshFactory::Tube(path, radius, 12, false);
  // Twelve sides take 13 vertices, since the seam vertex is stored twice to carry both ends of the
  // texture. The 41 path points therefore give 533 positions.
  const int ring = 13;
  ASSERT_EQ(tube.Positions().size(), path.size() * ring);
  for (size_t r = 0; r < path.size(); ++r) {
    for (int j = 0; j < ring; ++j) {
      const glm::vec3 p = tube.Positions()[r * ring + j];
      ASSERT_NEAR(glm::length(p - path[r]), radius, 1e-4f);
      // The side vector starts along x and the path bends only in y-z: it stays along x.
      if (j == 0) {
        ASSERT_NEAR(std::abs(p.x - path[r].x), radius, 1e-3f) << "ring " << r;
      }
    }
    // The v coordinate is the distance travelled along the path in world units, not a 0 to 1
    // fraction.
    EXPECT_FLOAT_EQ(tube.Uvs()[r * ring].y, r == 0 ? 0.0f : tube.Uvs()[(r - 1) * ring].y + glm::length(path[r] - path[r - 1]));
  }
}

TEST(MeshFactory, QuadFacesTheDefaultCamera) {
  const engine::Mesh q = engine::MeshFactory::Quad({2, 4});
  EXPECT_EQ(q.BoundsMin(), glm::vec3(-1, -2, 0));
  EXPECT_EQ(q.BoundsMax(), glm::vec3(1, 2, 0));
  const auto& p = q.Positions();
  const auto& i = q.Indices();
  // A negative z means the front side faces a viewer who looks along +z.
  for (size_t t = 0; t < i.size(); t += 3)
    EXPECT_LT(glm::cross(p[i[t + 1]] - p[i[t]], p[i[t + 2]] - p[i[t]]).z, 0.0f);
}

TEST(MeshFactory, TubeRejectsAPathWithoutLength) {
  // Two equal points leave no direction to build a ring around.
  EXPECT_THROW(engine::MeshFactory::Tube({{1, 1, 1}, {1, 1, 1}}, 0.2f), std::invalid_argument);
}

TEST(Mesh, RejectsInconsistentDataWithAMessageSayingWhat) {
  struct Case {
    std::string name;
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;
    std::string message;
  };
  const std::vector<glm::vec3> tri = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  const std::vector<Case> cases = {
      {"index out of range", tri, {}, {}, {0, 1, 3}, "index 3 out of range"},
      {"partial triangle", tri, {}, {}, {0, 1}, "not a multiple of 3"},
      {"normal count", tri, {{0, 0, 1}}, {}, {0, 1, 2}, "1 normals for 3 vertices"},
      {"uv count", tri, {}, {{0, 0}}, {0, 1, 2}, "1 uvs for 3 vertices"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The exception is caught by hand because its text is part of what is tested.
    try {
      engine::Mesh m(c.positions, c.normals, c.uvs, c.indices);
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(Mesh, ComputesFaceNormalsWhenNoneAreGivenAndBuildsFromMeshData) {
  // A type local to this test can be passed because FromData is a template.
  struct Data {
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;
  } data{{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {}, {}, {0, 1, 2}};
  const engine::Mesh m = engine::Mesh::FromData(data);
  for (const auto& n : m.Normals()) EXPECT_EQ(n, glm::vec3(0, 0, -1));
  EXPECT_EQ(m.Uvs().size(), 3u);
  engine::Mesh again = m;
  const uint64_t before = again.Revision();
  // The same data is set again, so the revision has to change with the call and not with a
  // difference in content.
  again.SetData(data.positions, {}, {}, data.indices);
  EXPECT_NE(again.Revision(), before);
}
