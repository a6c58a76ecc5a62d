/*
 * Extrudes a six-vertex profile along the spline: a start cap, one ring per step joined to the
 * ring before it by three quads, then an end cap. OnSplineUpdate does this work, reached through
 * the spline's update event or straight from OnStart, and Apply turns the arrays into mesh data
 * for the filter. SetCrossOverDistance shifts vertices afterwards, using the snapshot and the
 * per-ring index table of the last rebuild, so it does nothing before one.
 */
#include "gameplay/Spline/SplineMeshGenerator.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/math/MathHelpers.h"
#include "engine/render/Mesh.h"
#include "engine/render/scene/MeshFilter.h"
#include "gameplay/Spline/MeshTools.h"

ENGINE_REGISTER_COMPONENT(vantry::Commons::Extras::Spline::SplineMeshGenerator,
                          "vantry.Commons.Extras.Spline.SplineMeshGenerator");

namespace vantry::Commons::Extras::Spline {

using Space = BezierSpline::Space;

SplineMeshGenerator::~SplineMeshGenerator() { OnDisabled(); }

// A filled subscribedTo marks a live subscription, so enabling twice does not subscribe twice. It
// is kept apart from spline so that OnDisabled leaves the spline used here even if the field has
// changed since.
void SplineMeshGenerator::OnEnabled() {
  if (!spline || subscribedTo) return;
  subscribedTo = spline;
  subscription = spline->SubscribeOnUpdated([this] { OnSplineUpdate(); });
}

void SplineMeshGenerator::OnDisabled() {
  if (BezierSpline* s = subscribedTo.Get()) s->UnsubscribeOnUpdated(subscription);
  subscribedTo.Reset();
}

void SplineMeshGenerator::OnStart() {
  BezierSpline* s = spline.Get();
  if (s == nullptr) throw std::invalid_argument("SplineMeshGenerator on " + GetGameObject().Name() + ": no spline");
  // The build reads the spline's tables, so stale or empty ones are refreshed first. That branch
  // relies on the subscription made in OnEnabled to reach OnSplineUpdate.
  if (s->IsNeedingUpdate() || s->RenderedDistances().empty())
    s->UpdateSpline(true);  // raises OnUpdated: the build
  else
    OnSplineUpdate();
}

void SplineMeshGenerator::OnSplineUpdate() {
  BezierSpline* spline = this->spline.Get();
  if (!spline) return;
  if (!(stepLength > 0)) throw std::invalid_argument("SplineMeshGenerator: stepLength must be positive");
  if (!mesh) mesh.emplace();
  *mesh = engine::MeshData{};
  const float length = spline->Length();
  // Rounding up leaves a shorter last segment: length 10 with step 3 gives k = 4 and rings at 0,
  // 3, 6, 9 and 10. Length 0 gives one ring and no quads between rings.
  const int k = static_cast<int>(std::ceil(length / stepLength));
  vertexIndicesBySegment.assign(static_cast<size_t>(k) + 1, {});
  vertices.clear();
  uvs.clear();
  normals.clear();
  for (auto& list : indices) list.clear();
  const size_t capacity = 6 * static_cast<size_t>(std::max(k, 1));
  vertices.reserve(capacity);
  uvs.reserve(capacity);
  normals.reserve(capacity);

  CreateCap(spline->GetPointAtDistance(0, Space::Local), spline->GetTangentsAtDistance(stepLength, Space::Local),
            engine::kUp, true);
  float s = 0;
  Vector3 n = engine::kUp;
  const float e = uvStepLength;
  for (int i = 0; i <= k; ++i) {
    const float at = i == 0 ? stepLength : s;
    n = spline->GetStandardNormalAtDistance(at, Space::Local);
    const Vector3 radial = spline->GetStandardRadialAtDistance(at, Space::Local);
    const Vector3 p = spline->GetPointAtDistance(s, Space::Local);
    // The remainder is taken over two tiles so that a ring exactly on an odd tile boundary gets 1,
    // not 0. With e = 1, s = 0, 1, 2, 3 gives f = 0, 1, 0, 1, so a one-tile segment spans the
    // whole texture.
    float f = e > 0 ? (s - 2 * e * std::floor(s / (2 * e))) / e : 0;
    if (f > 1) f -= 1;
    f = engine::Clamp01(f);
    const uint32_t v = static_cast<uint32_t>(vertices.size());
    Vector3 lowLeft = p - radial * width - n * height, lowRight = p + radial * width - n * height;
    if (hasZeroHeightBase) {
      lowLeft.y = -n.y * height;
      lowRight.y = -n.y * height;
    }
    // Each top corner appears twice, once for its skirt and once for the deck, because the faces
    // need different normals. Offsets 0-1 are the skirt on the negative radial side, 2-3 the deck,
    // 4-5 the other skirt.
    for (const Vector3& c : {lowLeft, p - radial * width, p - radial * width, p + radial * width, p + radial * width,
                             lowRight})
      vertices.push_back(c);
    for (const engine::Vector2& uv : {engine::Vector2(0, f), engine::Vector2(1, f), engine::Vector2(1, f),
                                      engine::Vector2(0, f), engine::Vector2(0, f), engine::Vector2(1, f)})
      uvs.push_back(uv);
    for (const Vector3& normal : {-radial, -radial, n, n, radial, radial}) normals.push_back(normal);
    vertexIndicesBySegment[i] = {v + 4, v + 5};
    if (i > 0) {
      const uint32_t pv = v - 6;
      MeshTools::GenerateQuad(pv + 0, v + 0, pv + 1, v + 1, true, indices[1]);
      MeshTools::GenerateQuad(pv + 2, v + 2, pv + 3, v + 3, true, indices[0]);
      MeshTools::GenerateQuad(pv + 4, v + 4, pv + 5, v + 5, true, indices[1]);
    }
    s += std::min(stepLength, length - s);
  }
  // CreateCap gives its vertices the normal -dir, so dir must point into the strip; at this end
  // that is the negated tangent.
  CreateCap(spline->GetPointAtDistance(length, Space::Local), -spline->GetTangentsAtDistance(length, Space::Local), n,
            true);
  originalVerticePositions = vertices;
  Apply();
}

void SplineMeshGenerator::CreateCap(const Vector3& pos, const Vector3& dir, const Vector3& up, bool isReversed) {
  const Vector3 side = glm::cross(dir, up) * width;
  const Vector3 down(0, -height, 0);
  const uint32_t v = static_cast<uint32_t>(vertices.size());
  Vector3 lowLeft = pos - side + down, lowRight = pos + side + down;
  if (hasZeroHeightBase) lowLeft.y = lowRight.y = -height;
  for (const Vector3& c : {lowLeft, pos - side, lowRight, pos + side}) {
    vertices.push_back(c);
    normals.push_back(-dir);
  }
  for (const engine::Vector2& uv :
       {engine::Vector2(0, 1), engine::Vector2(0, 0), engine::Vector2(1, 1), engine::Vector2(1, 0)})
    uvs.push_back(uv);
  MeshTools::GenerateQuad(v, v + 1, v + 2, v + 3, isReversed, indices[2]);
}

void SplineMeshGenerator::Apply() {
  if (!mesh) mesh.emplace();
  MeshTools::ApplyToMesh(*mesh, vertices, normals, {indices.begin(), indices.end()}, &uvs);
  if (engine::MeshFilter* filter = meshFilter.Get())
    filter->SetMesh(std::make_shared<engine::Mesh>(engine::Mesh::FromData(*mesh)));
}

void SplineMeshGenerator::SetCrossOverDistance(float crossOverValue, const Vector3& crossoverOffset) {
  BezierSpline* spline = this->spline.Get();
  if (!spline) return;
  const float limit = std::min(crossOverValue, spline->Length());
  float covered = 0;
  // The distance is tested before the step is added: 2.5 with step 1 shifts the rings at 0, 1 and
  // 2, and zero or less shifts none.
  for (size_t i = 0; i < vertexIndicesBySegment.size() && covered < limit; ++i) {
    ApplyCrossoverOffset(vertexIndicesBySegment[i], crossoverOffset);
    covered += stepLength;
    Apply();
  }
}

// Starts from the stored position, not the current one, so a repeated call replaces the earlier
// shift instead of adding to it.
void SplineMeshGenerator::ApplyCrossoverOffset(const std::vector<uint32_t>& vertexIndices,
                                               const Vector3& crossoverOffset) {
  for (uint32_t index : vertexIndices)
    if (index < vertices.size() && index < originalVerticePositions.size())
      vertices[index] = originalVerticePositions[index] + crossoverOffset;
}

}  // namespace vantry::Commons::Extras::Spline
