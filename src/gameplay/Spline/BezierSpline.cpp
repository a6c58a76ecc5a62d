/*
 * Keeps a path of joined cubic Bezier curves as one list of local points, where neighbouring
 * curves share an anchor, and samples it into tables ordered by distance along the path. Edits
 * change the points and set isNeedingUpdate; UpdateSpline then refreshes the matrix, samples the
 * curves from first to last and calls the subscribers. Queries by distance read those tables
 * through GetDistanceLerp and Sample, so an edit to a path that has length shows there only after
 * the next rebuild. Queries by t evaluate the current points directly, but with the matrix of the
 * last rebuild.
 */
#include "gameplay/Spline/BezierSpline.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/MathHelpers.h"
#include "engine/platform/Log.h"
#include "framework/Utility/Debug/DebugWrapper.h"
#include "gameplay/Spline/Bezier.h"

ENGINE_REGISTER_COMPONENT(vantry::Commons::Extras::Spline::BezierSpline, "vantry.Commons.Extras.Spline.BezierSpline");

namespace vantry::Commons::Extras::Spline {

using engine::Matrix4x4;
using engine::Normalize;

BezierSpline::BezierSpline() { Reset(); }

void BezierSpline::OnCreated() {
  const size_t count = points.size();
  const std::string where = "BezierSpline on " + GetGameObject().Name() + ": ";
  // Each curve adds three points to the one it starts from, and each anchor has one mode: two
  // curves need 3 * 2 + 1 = 7 points and 3 modes.
  if (count < 4 || (count - 1) % 3 != 0)
    throw std::invalid_argument(where + std::to_string(count) + " points, expected 3k + 1 with k >= 1");
  if (modes.size() != (count - 1) / 3 + 1)
    throw std::invalid_argument(where + std::to_string(modes.size()) + " modes for " +
                                std::to_string((count - 1) / 3 + 1) + " anchors");
  for (const Vector3& p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
      throw std::invalid_argument(where + "a point is not a finite number");
  // A source set before this call is kept. The default one holds a pointer and reads the matrix
  // anew on each call, so later moves of the object reach the next rebuild.
  if (!transformSource) {
    engine::Transform* transform = &GetTransform();
    transformSource = [transform] { return transform->LocalToWorld(); };
  }
  isNeedingUpdate = true;
}

// Neither reads the source nor marks the spline as needing an update. With an empty function,
// rebuilds and world-space edits keep using the last matrix read.
void BezierSpline::SetTransformSource(std::function<Matrix4x4()> source) { transformSource = std::move(source); }

void BezierSpline::SetClock(std::function<double()> now, bool running) {
  clock = std::move(now);
  gameRunning = running;
}

int BezierSpline::SubscribeOnUpdated(std::function<void()> handler) {
  // The longer list is built aside and moved in at the end, so if copying a handler throws, the
  // subscriptions and nextToken are unchanged.
  std::vector<Handler> next = onUpdated;
  next.push_back({nextToken, std::move(handler)});
  onUpdated = std::move(next);
  return nextToken++;
}

// A token that is not in the list removes nothing.
void BezierSpline::UnsubscribeOnUpdated(int token) {
  std::vector<Handler> next;
  for (const Handler& h : onUpdated)
    if (h.token != token) next.push_back(h);
  onUpdated = std::move(next);
}

void BezierSpline::UpdateSpline(bool force) {
  if (points.size() < 4)
    throw std::invalid_argument("BezierSpline needs at least 4 control points, has " + std::to_string(points.size()));
  const double now = clock ? clock() : 0.0;
  // With the game not running and the last rebuild at 10.0, a call at 10.4 returns here with the
  // tables, the flag and the handlers untouched, while one at 11.0 goes on.
  if (!gameRunning && !isTheFirstUpdate && !force && now - lastUpdateTime < 1.0) return;
  const auto started = std::chrono::steady_clock::now();
  isTheFirstUpdate = false;
  lastUpdateTime = now;
  if (transformSource) localToWorld = transformSource();

  // The curves' samples are appended to one set of lists that starts with sample 0, reserved
  // once for the most samples the curves can give (their length estimates bound their lengths).
  Bezier::Samples local;
  // Starts at 1 for sample 0. An estimated curve length of 3 at resolution 0.01 adds 300 + 2
  // places.
  size_t capacity = 1;
  for (int c = 0; c < CurveCount(); ++c) {
    const float estimate = Bezier::GetLengthEstimation(points[3 * c], points[3 * c + 1], points[3 * c + 2],
                                                       points[3 * c + 3]);
    // Converting a non-finite or huge estimate to size_t could be undefined or ask for an absurd
    // amount of memory. Such a curve adds nothing to the reserve and its lists simply grow as
    // needed.
    if (std::isfinite(estimate) && estimate < 1e6f)
      capacity += static_cast<size_t>(estimate / LENGTH_CALCULATION_RESOLUTION) + 2;
  }
  for (auto* list : {&local.points, &local.derivatives, &local.tangents, &local.normals, &local.radials})
    list->reserve(capacity);
  local.lengths.reserve(capacity);

  // Sample 0 is written by hand at distance 0, so all six lists begin with the same sample and the
  // loop below has a last length to continue from.
  const Vector3 firstDerivative = Bezier::GetFirstDerivative(points[0], points[1], points[2], points[3], 0);
  const Vector3 firstTangent = Normalize(firstDerivative);
  local.points.push_back(points[0]);
  local.lengths.push_back(0);
  local.derivatives.push_back(firstDerivative);
  local.tangents.push_back(firstTangent);
  local.normals.push_back(engine::kUp);
  local.radials.push_back(glm::cross(firstTangent, engine::kUp));

  // Curve c uses points 3c to 3c + 3, so curve 1 starts at point 3, where curve 0 ended. Passing
  // the last length so far makes the distances run on across the joint instead of restarting at 0.
  for (int c = 0; c < CurveCount(); ++c)
    Bezier::RenderBezierByLength(points[3 * c], points[3 * c + 1], points[3 * c + 2], points[3 * c + 3],
                                 LENGTH_CALCULATION_RESOLUTION, ACCURACY, local, local.lengths.back());

  // The members are replaced only after every curve has been sampled, so an exception before this
  // point leaves the previous tables in place.
  localRenderedPoints = std::move(local.points);
  localRenderedDerivatives = std::move(local.derivatives);
  localRenderedTangents = std::move(local.tangents);
  localRenderedNormals = std::move(local.normals);
  localRenderedRadials = std::move(local.radials);
  renderedDistances = std::move(local.lengths);
  length = renderedDistances.back();
  // The world lists still hold the old shape and matrix; World() converts them again when next
  // asked.
  world.stale = true;

  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  // Wall-clock time: a debug build's profiling aid, never part of a release run's output.
  vantry::Commons::Utility::Debug::DebugWrapper::Log("Spline rendered in:" + std::to_string(elapsed) + " ms");

  // Cleared before the handlers run: a handler that queries a spline without length would
  // otherwise start another rebuild from GetDistanceLerp, and an edit made by a handler would lose
  // its mark.
  isNeedingUpdate = false;
  // The loop runs over a copy because a handler that subscribes or unsubscribes replaces onUpdated
  // during the loop.
  const std::vector<Handler> handlers = onUpdated;
  for (const Handler& h : handlers) h.call();
}

// Fills the mutable cache although it is const, so a first call after a rebuild must not run at
// the same time as another. The returned lists are overwritten by the first call after the next
// rebuild.
const BezierSpline::WorldSamples& BezierSpline::World() const {
  if (!world.stale) return world;
  auto convert = [](const std::vector<Vector3>& from, std::vector<Vector3>& to, auto&& map) {
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) to[i] = map(from[i]);
  };
  // Points take the matrix's translation; derivatives, tangents, normals and radials are
  // directions and must not.
  auto point = [this](const Vector3& v) { return WorldPoint(v); };
  auto vector = [this](const Vector3& v) { return WorldVector(v); };
  convert(localRenderedPoints, world.points, point);
  convert(localRenderedDerivatives, world.derivatives, vector);
  convert(localRenderedTangents, world.tangents, vector);
  convert(localRenderedNormals, world.normals, vector);
  convert(localRenderedRadials, world.radials, vector);
  world.stale = false;
  return world;
}

// Finds the two samples around a distance by binary search and returns how far it lies between
// them. With distances 0, 1, 3 and a distance of 2, i1 is 1, i2 is 2 and the result is (2 - 1) /
// (3 - 1) = 0.5. Distances outside the path are clamped to its first or last pair.
float BezierSpline::GetDistanceLerp(float distance, int& i1, int& i2) {
  // A spline without length is rebuilt only when edited: rebuilding it again would give the same
  // tables and raise OnUpdated into handlers that query it again.
  if (localRenderedPoints.empty() || localRenderedDerivatives.empty() || localRenderedTangents.empty() ||
      renderedDistances.empty() || (length == 0 && isNeedingUpdate))
    UpdateSpline(true);
  const int count = static_cast<int>(renderedDistances.size());
  if (count < 2) {  // a spline without length has its start sample only
    i1 = i2 = 0;
    return 0;
  }
  if (distance >= length) {
    i1 = count - 2;
    i2 = count - 1;
    return 1;
  }
  if (distance <= 0) {
    i1 = 0;
    i2 = 1;
    return 0;
  }
  // The first i with distances[i] < distance <= distances[i + 1]; the distances never decrease.
  const auto it = std::lower_bound(renderedDistances.begin(), renderedDistances.end(), distance);
  // NaN fails both comparisons above and so arrives here; it must not be used to pick an index.
  if (std::isnan(distance) || it == renderedDistances.begin() || it == renderedDistances.end())
    throw std::runtime_error("Distance is out of bounds, there must be a problem with length calculation.");
  i2 = static_cast<int>(it - renderedDistances.begin());
  i1 = i2 - 1;
  const float span = renderedDistances[i2] - renderedDistances[i1];
  return span == 0 ? 0 : engine::Clamp01((distance - renderedDistances[i1]) / span);
}

// The two member pointers name the same quantity in local and world space, so one index pair
// serves either. The blend is linear and not normalised again: between two unit tangents that
// differ, the result is shorter than 1.
BezierSpline::Vector3 BezierSpline::Sample(std::vector<Vector3> BezierSpline::*local,
                                           std::vector<Vector3> WorldSamples::*worldList, float distance,
                                           Space space) {
  int i1 = 0, i2 = 0;
  const float f = GetDistanceLerp(distance, i1, i2);  // may rebuild: read the lists after it
  // World() is called for world queries alone, so local ones never cause the conversion.
  const std::vector<Vector3>& v = space == Space::Local ? this->*local : World().*worldList;
  return v[i1] + (v[i2] - v[i1]) * engine::Clamp01(f);
}

BezierSpline::Vector3 BezierSpline::GetPointAtDistance(float distance, Space space) {
  return Sample(&BezierSpline::localRenderedPoints, &WorldSamples::points, distance, space);
}
BezierSpline::Vector3 BezierSpline::GetVelocityAtDistance(float distance, Space space) {
  return Sample(&BezierSpline::localRenderedDerivatives, &WorldSamples::derivatives, distance, space);
}
BezierSpline::Vector3 BezierSpline::GetTangentsAtDistance(float distance, Space space) {
  return Sample(&BezierSpline::localRenderedTangents, &WorldSamples::tangents, distance, space);
}
BezierSpline::Vector3 BezierSpline::GetStandardNormalAtDistance(float distance, Space space) {
  return Sample(&BezierSpline::localRenderedNormals, &WorldSamples::normals, distance, space);
}
BezierSpline::Vector3 BezierSpline::GetStandardRadialAtDistance(float distance, Space space) {
  return Sample(&BezierSpline::localRenderedRadials, &WorldSamples::radials, distance, space);
}

// Proportional to length: t = 0.25 on a path of length 8 gives 2. GetPoint(0.25) may lie
// elsewhere, since CurveAt gives each curve an equal share of t whatever its length.
float BezierSpline::GetDistance(float t) const { return engine::Clamp01(t) * length; }

// Splits t evenly over the curves: with two curves, t = 0.75 gives u = 1.5, which is curve 1 at
// local 0.5. At t = 1 the same sum would name a curve past the last, so the end is returned as the
// last curve at local 1.
int BezierSpline::CurveAt(float t, float& local) const {
  if (t >= 1) {
    local = 1;
    return CurveCount() - 1;
  }
  const float u = engine::Clamp01(t) * static_cast<float>(CurveCount());
  const int i = static_cast<int>(u);
  local = u - static_cast<float>(i);
  return i;
}

BezierSpline::Vector3 BezierSpline::WorldPoint(const Vector3& local) const {
  return engine::MultiplyPoint(localToWorld, local);
}
BezierSpline::Vector3 BezierSpline::WorldVector(const Vector3& local) const {
  return engine::MultiplyVector(localToWorld, local);
}

// Needs no tables, but localToWorld is the identity until the first rebuild that has a matrix
// source.
BezierSpline::Vector3 BezierSpline::GetPoint(float t) const {
  float u = 0;
  const int i = 3 * CurveAt(t, u);
  return WorldPoint(Bezier::GetPoint(points[i], points[i + 1], points[i + 2], points[i + 3], u));
}

BezierSpline::Vector3 BezierSpline::GetVelocity(float t) const {
  float u = 0;
  const int i = 3 * CurveAt(t, u);
  return WorldVector(Bezier::GetFirstDerivative(points[i], points[i + 1], points[i + 2], points[i + 3], u));
}

BezierSpline::Vector3 BezierSpline::GetDirection(float t) const { return Normalize(GetVelocity(t)); }

void BezierSpline::SetControlPoint(int index, const Vector3& worldOrLocal, Space space) {
  const int count = ControlPointCount();
  if (index < 0 || index >= count) throw std::out_of_range("control point index " + std::to_string(index));
  Vector3 point = worldOrLocal;
  if (space == Space::World) {
    // Reads the matrix afresh, since the object may have moved since the last rebuild.
    const Matrix4x4 m = transformSource ? transformSource() : localToWorld;
    point = engine::MultiplyPoint(glm::inverse(m), point);
  }
  // Moving an anchor carries its handles along by the same offset, which keeps the shape around
  // it. The offset has to be taken before the anchor itself is overwritten below.
  if (index % 3 == 0) {
    const Vector3 delta = point - points[index];
    if (loop) {
      // In a loop the first and last points are one anchor. With 7 points, moving point 0 also
      // moves handles 1 and 5 and puts point 6 on the new position.
      if (index == 0) {
        points[1] += delta;
        points[count - 2] += delta;
        points[count - 1] = point;
      } else if (index == count - 1) {
        points[0] = point;
        points[1] += delta;
        points[index - 1] += delta;
      } else {
        points[index - 1] += delta;
        points[index + 1] += delta;
      }
    } else {
      if (index > 0) points[index - 1] += delta;
      if (index + 1 < count) points[index + 1] += delta;
    }
  }
  points[index] = point;
  // Runs last because it places the opposite handle from the final anchor and handle positions.
  EnforceMode(index);
  isNeedingUpdate = true;
}

// Rebuilds one handle of an anchor from the other. Points 2, 3 and 4 all belong to anchor 3;
// editing 2 or 3 keeps 2 and moves 4, editing 4 keeps 4 and moves 2. The end anchors of an open
// path have one handle each and are left alone.
void BezierSpline::EnforceMode(int index) {
  const int count = ControlPointCount();
  const int m = (index + 1) / 3;
  if (m < 0 || m >= static_cast<int>(modes.size())) return;
  const BezierControlPointMode mode = modes[m];
  if (mode == BezierControlPointMode::Free || (!loop && (m == 0 || m == static_cast<int>(modes.size()) - 1)))
    return;
  const int middle = 3 * m;
  int fixed, enforced;
  if (index <= middle) {
    fixed = middle - 1;
    // Wraps round the joint of a loop: with 7 points, the handle before anchor 0 is point 5 and
    // the one after anchor 6 is point 1.
    if (fixed < 0) fixed = count - 2;
    enforced = middle + 1;
    if (enforced >= count) enforced = 1;
  } else {
    fixed = middle + 1;
    if (fixed >= count) fixed = 1;
    enforced = middle - 1;
    if (enforced < 0) enforced = count - 2;
  }
  const Vector3 anchor = points[middle];
  Vector3 tangent = anchor - points[fixed];
  // With the anchor at x = 4 and the fixed handle at x = 3, Mirrored puts the other handle at x =
  // 5. Aligned keeps that handle's own distance, so one that was 2 away goes to x = 6.
  if (mode == BezierControlPointMode::Aligned) tangent = Normalize(tangent) * glm::length(anchor - points[enforced]);
  points[enforced] = anchor + tangent;
}

void BezierSpline::SetControlPointMode(int index, BezierControlPointMode mode) {
  const int m = (index + 1) / 3;
  if (m < 0 || m >= static_cast<int>(modes.size())) throw std::out_of_range("control point index " + std::to_string(index));
  modes[m] = mode;
  // Both end anchors of a loop are the same place, so their modes must stay equal.
  if (loop) {
    if (m == 0) modes.back() = mode;
    else if (m == static_cast<int>(modes.size()) - 1) modes[0] = mode;
  }
  EnforceMode(index);
  isNeedingUpdate = true;
}

void BezierSpline::AddCurve() {
  // The direction near the end in the points' own (local) space: the points are local.
  float u = 0;
  // With two curves, 0.9 falls on curve 1 at local 0.8.
  const int c = 3 * CurveAt(0.9f, u);
  const Vector3 direction =
      Normalize(Bezier::GetFirstDerivative(points[c], points[c + 1], points[c + 2], points[c + 3], u));
  const Vector3 last = points.back();
  // The offsets space the new points 1.5, 3 and 4.5 apart: a path ending at x = 4 and heading
  // along x gets points at 5.5, 8.5 and 13.
  points.push_back(last + 1.5f * direction);
  points.push_back(last + 4.5f * direction);
  points.push_back(last + 9.0f * direction);
  modes.push_back(modes.back());
  // This index is the old end anchor, now an inner one, so its mode applies to the first new
  // handle.
  EnforceMode(ControlPointCount() - 4);
  if (loop) {
    // Closes the loop again by moving the new end onto the start, then matches the handles across
    // that joint.
    points.back() = points[0];
    modes.back() = modes[0];
    EnforceMode(0);
  }
  isNeedingUpdate = true;
}

void BezierSpline::Reverse() {
  std::reverse(points.begin(), points.end());
  isNeedingUpdate = true;
}

void BezierSpline::Reset() {
  // One straight curve with evenly spaced handles, the smallest set that meets the point and mode
  // counts.
  points = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
  modes = {BezierControlPointMode::Free, BezierControlPointMode::Free};
  isNeedingUpdate = true;
}

void BezierSpline::SetLoop(bool value) {
  loop = value;
  if (value) {
    modes.back() = modes[0];
    // Setting point 0 to its own position moves no handle by an offset, but it puts the last point
    // on the first and lets the mode adjust handle 1.
    SetControlPoint(0, points[0], Space::Local);
  } else {
    SetControlPoint(ControlPointCount() - 1, points.back(), Space::Local);
  }
  isNeedingUpdate = true;
}

void BezierSpline::SetControlPoints(std::vector<Vector3> newPoints, std::vector<BezierControlPointMode> newModes) {
  if (newPoints.size() < 4 || (newPoints.size() - 1) % 3 != 0)
    throw std::invalid_argument("BezierSpline: " + std::to_string(newPoints.size()) +
                                " control points, expected 3k + 1 with k >= 1");
  const size_t curves = (newPoints.size() - 1) / 3;
  if (newModes.size() != curves + 1)
    throw std::invalid_argument("BezierSpline: " + std::to_string(newModes.size()) + " modes for " +
                                std::to_string(curves + 1) + " anchors");
  // Both lists have passed their checks by now, so a rejected call changes nothing. The points are
  // taken as given, without applying modes or closing a loop.
  points = std::move(newPoints);
  modes = std::move(newModes);
  isNeedingUpdate = true;
}

}  // namespace vantry::Commons::Extras::Spline
