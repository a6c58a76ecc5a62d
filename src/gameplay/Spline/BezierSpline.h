// One piecewise cubic Bezier rail path in its object's local space, with the editing operations
// of the authoring tool and the dense arc-length tables the rail mesh generators query by
// distance. A scene component: a level file gives its control points and modes, and the rail
// generators on the same object build their meshes from it when the level loads. Outside a scene
// (tools, tests) the matrix and clock come from the two hooks.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/reflect/FieldCodecs.h"

namespace vantry::Commons::Extras::Spline {

enum class BezierControlPointMode : int { Free = 0, Aligned = 1, Mirrored = 2 };
inline std::span<const engine::EnumName<BezierControlPointMode>> EnumNames(BezierControlPointMode) {
  static const engine::EnumName<BezierControlPointMode> names[] = {{BezierControlPointMode::Free, "Free"},
                                                                   {BezierControlPointMode::Aligned, "Aligned"},
                                                                   {BezierControlPointMode::Mirrored, "Mirrored"}};
  return names;
}

class BezierSpline : public engine::Component {
 public:
  using Vector3 = engine::Vector3;
  enum class Space : int { World = 0, Local = 1 };

  static constexpr float LENGTH_CALCULATION_RESOLUTION = 0.01f;
  static constexpr float ACCURACY = 100;

  BezierSpline();  // the Reset() curve

  // Scene and template files: "points" (local, 3k + 1 with k >= 1), "modes" (k + 1) and "loop".
  template <class F>
  static void Describe(F& f) {
    f.Field("points", &BezierSpline::points);
    f.Field("modes", &BezierSpline::modes);
    f.Field("loop", &BezierSpline::loop);
  }
  // In a scene: checks the authored points and modes (std::invalid_argument naming the object)
  // and takes the object's transform as the matrix source unless a hook is set.
  void OnCreated() override;

  // The object's local-to-world matrix, read at each rebuild and by world-space edits.
  void SetTransformSource(std::function<engine::Matrix4x4()> localToWorld);
  // Game time in seconds and whether the game is running. While it is not (authoring), rebuilds
  // after the first are limited to one per second.
  void SetClock(std::function<double()> now, bool gameRunning);

  // OnUpdated: raised after every rebuild of the tables, with no arguments, once per rebuild.
  // Handlers run in subscription order; a handler may (un)subscribe, which applies to the next
  // raise. Subscribe returns the token to unsubscribe with.
  int SubscribeOnUpdated(std::function<void()> handler);
  void UnsubscribeOnUpdated(int token);

  // Rebuilds the tables, then clears IsNeedingUpdate and raises OnUpdated. A rebuild skipped by
  // the authoring throttle changes nothing (the spline still needs its update); `force` skips
  // the throttle, for generators that must see the current points. Throws std::invalid_argument
  // with fewer than 4 control points.
  void UpdateSpline(bool force = false);

  Vector3 GetPointAtDistance(float distance, Space space);
  Vector3 GetVelocityAtDistance(float distance, Space space);
  Vector3 GetTangentsAtDistance(float distance, Space space);
  Vector3 GetStandardNormalAtDistance(float distance, Space space);
  Vector3 GetStandardRadialAtDistance(float distance, Space space);
  float GetLinearTimeAtDistance(float distance) const { return distance / length; }
  float GetDistance(float t) const;

  // World-space queries by spline parameter t in [0, 1].
  Vector3 GetPoint(float t) const;
  Vector3 GetVelocity(float t) const;
  Vector3 GetDirection(float t) const;

  // Editing; every edit marks the spline as needing an update.
  const Vector3& GetControlPoint(int index) const { return points.at(index); }
  void SetControlPoint(int index, const Vector3& point, Space space);
  BezierControlPointMode GetControlPointMode(int index) const { return modes.at((index + 1) / 3); }
  void SetControlPointMode(int index, BezierControlPointMode mode);
  void AddCurve();
  void Reverse();
  void Reset();
  bool Loop() const { return loop; }
  void SetLoop(bool value);
  // Replaces all points and modes (scene loading). Throws std::invalid_argument unless there are
  // 3k + 1 points (k >= 1) and k + 1 modes.
  void SetControlPoints(std::vector<Vector3> newPoints, std::vector<BezierControlPointMode> newModes);

  int CurveCount() const { return (static_cast<int>(points.size()) - 1) / 3; }
  int ControlPointCount() const { return static_cast<int>(points.size()); }
  float Length() const { return length; }
  bool IsNeedingUpdate() const { return isNeedingUpdate; }
  // The world-space samples are made from the local ones on first use after a rebuild (the rail
  // generators read local space only, so a level load never pays for them).
  const std::vector<Vector3>& RenderedPoints() const { return World().points; }
  const std::vector<Vector3>& RenderedDerivatives() const { return World().derivatives; }
  const std::vector<Vector3>& RenderedTangents() const { return World().tangents; }
  const std::vector<Vector3>& RenderedNormals() const { return World().normals; }
  const std::vector<Vector3>& RenderedRadials() const { return World().radials; }
  const std::vector<Vector3>& LocalRenderedPoints() const { return localRenderedPoints; }
  const std::vector<Vector3>& LocalRenderedDerivatives() const { return localRenderedDerivatives; }
  const std::vector<Vector3>& LocalRenderedTangents() const { return localRenderedTangents; }
  const std::vector<Vector3>& LocalRenderedNormals() const { return localRenderedNormals; }
  const std::vector<Vector3>& LocalRenderedRadials() const { return localRenderedRadials; }
  const std::vector<float>& RenderedDistances() const { return renderedDistances; }

 private:
  void EnforceMode(int index);
  // Interpolation factor between samples i1 and i2 for a distance (rebuilds when needed).
  float GetDistanceLerp(float distance, int& i1, int& i2);
  struct WorldSamples;
  Vector3 Sample(std::vector<Vector3> BezierSpline::*local, std::vector<Vector3> WorldSamples::*worldList,
                 float distance, Space space);
  // Curve index and local parameter for a spline parameter t.
  int CurveAt(float t, float& local) const;
  Vector3 WorldPoint(const Vector3& local) const;
  Vector3 WorldVector(const Vector3& local) const;

  std::vector<Vector3> points;
  std::vector<BezierControlPointMode> modes;
  bool loop = false;
  engine::Matrix4x4 localToWorld{1};
  float length = 0;
  struct WorldSamples {
    std::vector<Vector3> points, derivatives, tangents, normals, radials;
    bool stale = true;
  };
  const WorldSamples& World() const;
  mutable WorldSamples world;
  std::vector<Vector3> localRenderedPoints, localRenderedDerivatives, localRenderedTangents, localRenderedNormals,
      localRenderedRadials;
  std::vector<float> renderedDistances;
  bool isNeedingUpdate = true;
  bool isTheFirstUpdate = true;
  double lastUpdateTime = 0;

  std::function<engine::Matrix4x4()> transformSource;
  std::function<double()> clock;
  bool gameRunning = true;
  struct Handler {
    int token;
    std::function<void()> call;
  };
  std::vector<Handler> onUpdated;
  int nextToken = 1;
};

}  // namespace vantry::Commons::Extras::Spline
