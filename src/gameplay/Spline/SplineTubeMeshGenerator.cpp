/*
 * Places elliptic rings along the spline, joins neighbours with quads and closes the ends with
 * triangle fans. CreateMesh makes sure the spline's tables are current, GenerateMesh sizes the
 * arrays and fills the body, and CreateCaps fills the slots reserved behind it. Each ring's
 * orientation comes from SideVector, which falls back on the side of the ring before it, so rings
 * must be generated in order along the path.
 */
#include "gameplay/Spline/SplineTubeMeshGenerator.h"

#include <cmath>
#include <memory>
#include <string>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/math/MathHelpers.h"
#include "engine/render/Mesh.h"
#include "engine/render/scene/MeshFilter.h"
#include "engine/render/scene/MeshRenderer.h"

ENGINE_REGISTER_COMPONENT(vantry::Utility::SplineTubeMeshGenerator::SplineTubeMeshGenerator,
                          "vantry.Utility.SplineTubeMeshGenerator.SplineTubeMeshGenerator");

namespace vantry::Utility::SplineTubeMeshGenerator {

using engine::kUp;
using engine::Normalize;
using Space = vantry::Commons::Extras::Spline::BezierSpline::Space;

namespace {
constexpr float kDegToRad = 0.017453292519943295f;
}

// CreateMesh is virtual, so a derived component builds its own shape at level load through this
// same call.
void SplineTubeMeshGenerator::OnCreated() { CreateMesh(); }

SplineTubeMeshGenerator::BezierSpline& SplineTubeMeshGenerator::RequireSpline() const {
  BezierSpline* s = spline.Get();
  if (s == nullptr)
    throw std::invalid_argument("SplineTubeMeshGenerator" + (HasOwner() ? " on " + GetGameObject().Name() : std::string()) +
                                ": no spline");
  return *s;
}

void SplineTubeMeshGenerator::ShowOnMeshFilter(const std::optional<engine::MeshData>& data) const {
  engine::MeshFilter* filter = meshFilter.Get();
  if (filter == nullptr) return;
  filter->SetMesh(data ? std::make_shared<engine::Mesh>(engine::Mesh::FromData(*data)) : nullptr);
}

void SplineTubeMeshGenerator::CreateMesh() {
  BezierSpline& path = RequireSpline();
  if (path.IsNeedingUpdate()) path.UpdateSpline(true);
  mesh = GenerateMesh(0);
  ShowOnMeshFilter(mesh);
}

// Flipping the side where the path runs against forward keeps it on the same hand: with forward
// +z, tangents +z and -z both give +x. With the default allowance of 10, tangents under 10 or over
// 170 degrees from up take the previous side, then one derived from forward, then kRight, so the
// result is never zero.
SplineTubeMeshGenerator::Vector3 SplineTubeMeshGenerator::SideVector(const Vector3& tangent) const {
  Vector3 side = Normalize(glm::cross(kUp, tangent));
  if (glm::dot(tangent, forward) < 0) side = -side;
  // Near vertical, up or down, the cross product says nothing: keep the previous ring's side.
  const float angle = engine::Angle(kUp, tangent);
  if (angle < binormalUpAngleAllowance || angle > 180.0f - binormalUpAngleAllowance || side == Vector3(0)) {
    side = prevBinormal;
    if (side == Vector3(0)) side = Normalize(glm::cross(kUp, forward));
    if (side == Vector3(0)) side = engine::kRight;
  }
  return side;
}

std::optional<engine::MeshData> SplineTubeMeshGenerator::GenerateMesh(float splineOffset) {
  BezierSpline* spline = &RequireSpline();
  if (radialResolution < 3)
    throw std::invalid_argument("SplineTubeMeshGenerator: radialResolution must be at least 3");
  if (!(lengthResolution > 0)) throw std::invalid_argument("SplineTubeMeshGenerator: lengthResolution must be positive");
  stepLength = 1.0f / lengthResolution;
  if (spline->RenderedDistances().empty()) spline->UpdateSpline(true);
  const float length = spline->Length();
  // At lengthResolution 2 the step is 0.5, so length 10.2 gives 21 segments and 22 rings. With
  // radialResolution 6 that is 22 * 7 body vertices plus 12 for the caps, 166 in all. The last
  // ring is put at 10.2, not 10.5.
  const int segments = static_cast<int>(std::ceil(length / stepLength));
  if (segments < 1) return std::nullopt;

  const int r = radialResolution;
  const size_t vertexCount = static_cast<size_t>(segments + 1) * (r + 1) + 2 * r;
  vertices.assign(vertexCount, Vector3(0));
  normals.assign(vertexCount, Vector3(0));
  uvs.assign(vertexCount, engine::Vector2(0));
  bodyTriIndices.assign(static_cast<size_t>(6) * segments * r, 0);
  highestPointLocal = lowestPointLocal = 0;
  float highest = -INFINITY, lowest = INFINITY;

  for (int i = 0; i <= segments; ++i) {
    const float s = i == segments ? length : static_cast<float>(i) * stepLength;
    const Vector3 centre = spline->GetPointAtDistance(s, Space::Local);
    const Vector3 tangent = spline->GetTangentsAtDistance(std::max(s, 0.01f), Space::Local);
    const Vector3 side = SideVector(tangent);
    prevBinormal = side;
    // Crossing tangent with side keeps the frame's handedness even when SideVector has flipped the
    // side, so one triangle order faces outward along the whole tube.
    const Vector3 ringUp = Normalize(glm::cross(tangent, side));
    highest = std::max(highest, centre.y);
    lowest = std::min(lowest, centre.y);
    const size_t ring = static_cast<size_t>(r + 1) * i;
    for (int j = 0; j < r; ++j) {
      // The -90 degrees start the ring at -ringUp; with six vertices, j = 3 lies opposite, at
      // +ringUp.
      const float theta = (360.0f / static_cast<float>(r) * static_cast<float>(j) - 90.0f) * kDegToRad;
      const Vector3 offset = side * (std::cos(theta) * radiusX) + ringUp * (std::sin(theta) * radiusY);
      vertices[ring + j] = centre + side * splineOffset + offset;
      normals[ring + j] = Normalize(offset);
      uvs[ring + j] = {static_cast<float>(j) / static_cast<float>(r), s / uvTileDistance};
    }
    // The seam vertex repeats the first one's position but has u = 1. Sharing vertex 0 would run
    // the texture backwards across the last quad.
    vertices[ring + r] = vertices[ring];
    normals[ring + r] = normals[ring];
    uvs[ring + r] = {1.0f, s / uvTileDistance};
  }
  for (int i = 0; i < segments; ++i)
    for (int j = 0; j < r; ++j) {
      // Vertices advance by r + 1 per ring because of the seam, index slots by only r quads. For r
      // = 6, i = 1, j = 2, g is 9, the triangles are 9, 10, 16 and 10, 17, 16, and they start at
      // slot 48.
      const uint32_t g = static_cast<uint32_t>((r + 1) * i + j);
      const uint32_t rr = static_cast<uint32_t>(r);
      const size_t at = static_cast<size_t>(6) * (r * i + j);
      const uint32_t tri[6] = {g, g + 1, g + rr + 1, g + 1, g + rr + 2, g + rr + 1};
      std::copy(tri, tri + 6, bodyTriIndices.begin() + at);
    }
  highestPointLocal = highest + radiusY;
  lowestPointLocal = lowest - radiusY;

  CreateCaps(static_cast<uint32_t>((r + 1) * (segments + 1)), splineOffset);
  engine::MeshData result;
  vantry::Commons::Extras::Spline::MeshTools::ApplyToMesh(result, vertices, normals,
                                                          {bodyTriIndices, startCapTriIndices, endCapTriIndices}, &uvs);
  return result;
}

// Expects the vertex arrays to be sized already, with 2r free slots from startVertIdx: r for the
// start cap, then r for the end cap. The caps have vertices of their own because their normals run
// along the tangent, not outward from the centre line.
void SplineTubeMeshGenerator::CreateCaps(uint32_t startVertIdx, float splineOffset) {
  BezierSpline* spline = &RequireSpline();
  const int r = radialResolution;
  const float length = spline->Length();
  startCapTriIndices.assign(static_cast<size_t>(3 * r - 6), 0);
  endCapTriIndices.assign(static_cast<size_t>(3 * r - 6), 0);
  for (int cap = 0; cap < 2; ++cap) {
    const bool isStart = cap == 0;
    const Vector3 centre = spline->GetPointAtDistance(isStart ? 0 : length, Space::Local);
    const Vector3 tangent = spline->GetTangentsAtDistance(isStart ? 0.01f : length - 0.01f, Space::Local);
    const Vector3 side = SideVector(tangent);
    const Vector3 capUp = Normalize(glm::cross(tangent, side));
    const uint32_t first = startVertIdx + (isStart ? 0 : static_cast<uint32_t>(r));
    for (int j = 0; j < r; ++j) {
      const float theta = (360.0f / static_cast<float>(r) * static_cast<float>(j) - 90.0f) * kDegToRad;
      vertices[first + j] =
          centre + side * splineOffset + side * (std::cos(theta) * radiusX) + capUp * (std::sin(theta) * radiusY);
      normals[first + j] = isStart ? -tangent : tangent;
      uvs[first + j] = engine::Vector2(0);
    }
    std::vector<uint32_t>& list = isStart ? startCapTriIndices : endCapTriIndices;
    // A fan around the cap's first vertex: r = 6 gives 4 triangles, 12 indices. The end cap lists
    // them in the opposite order so that both caps face outward.
    for (int j = 0; j <= r - 3; ++j) {
      const uint32_t a = first + j + 1, b = first, c = first + j + 2;
      const size_t at = static_cast<size_t>(3 * j);
      if (isStart) {
        list[at] = a, list[at + 1] = b, list[at + 2] = c;
      } else {
        list[at] = c, list[at + 1] = b, list[at + 2] = a;
      }
    }
  }
}

}  // namespace vantry::Utility::SplineTubeMeshGenerator
