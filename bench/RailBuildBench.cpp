// Building the rails of a level as the level load does: each rail's arc-length tables, its two
// tubes and collider strip, and the strip's collision tree, for the largest level of the game's
// content (PhysicsBench's BM_BuildLevelMeshesAndTrees builds a long synthetic level).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/physics/TriangleMesh.h"
#include "engine/platform/Log.h"
#include "gameplay/Spline/BezierSpline.h"
#include "gameplay/Spline/SplineRailMeshGenerator.h"
#include "PalomirBuildInfo.h"

namespace {

using vantry::Commons::Extras::Spline::BezierControlPointMode;
using vantry::Commons::Extras::Spline::BezierSpline;
using vantry::Utility::SplineTubeMeshGenerator::SplineRailMeshGenerator;

using Points = std::vector<engine::Vector3>;

// The control points of every rail in a level scene file.
std::vector<Points> RailsOf(const std::filesystem::path& file) {
  // An object without components, or a scene without objects, adds nothing. The points have no
  // such default: each spline component must carry them, with three numbers to a point.
  std::vector<Points> rails;
  const engine::Json doc = engine::Json::parse(std::ifstream(file));
  for (const auto& object : doc.value("objects", engine::Json::array()))
    for (const auto& component : object.value("components", engine::Json::array())) {
      if (component.value("type", "") != "vantry.Commons.Extras.Spline.BezierSpline") continue;
      Points points;
      for (const auto& p : component["fields"]["points"]) points.emplace_back(p[0], p[1], p[2]);
      rails.push_back(std::move(points));
    }
  return rails;
}

// Measures along the control points, not the curve, so levels can be compared without building any
// spline. Gaps between rails do not count, and a rail with fewer than two points adds 0.
float PolygonLength(const std::vector<Points>& rails) {
  float total = 0;
  for (const Points& r : rails)
    for (size_t i = 1; i < r.size(); ++i) total += glm::length(r[i] - r[i - 1]);
  return total;
}

// The level in assets/scenes whose rails are longest.
std::vector<Points> LargestLevel(std::string& name) {
  std::vector<Points> best;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(PALOMIR_ASSETS_DIR) / "scenes")) {
    const std::string file = entry.path().filename().string();
    if (file.rfind("Level_", 0) != 0) continue;
    std::vector<Points> rails = RailsOf(entry.path());
    // The comparison is strict, so a tie keeps the level found first and a level without rails is
    // not chosen. If none qualifies, the result is empty and the name is left as it was.
    if (PolygonLength(rails) > PolygonLength(best)) {
      best = std::move(rails);
      name = file;
    }
  }
  return best;
}

void BuildRails(benchmark::State& state, const std::vector<Points>& rails) {
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  size_t triangles = 0;
  for (auto _ : state) {
    for (const Points& points : rails) {
      BezierSpline spline;
      // Neighbouring curves share an anchor, so a rail has 3n + 1 points and n + 1 modes: 10
      // points make 3 curves and 4 modes.
      spline.SetControlPoints(points, std::vector<BezierControlPointMode>((points.size() - 1) / 3 + 1,
                                                                          BezierControlPointMode::Free));
      SplineRailMeshGenerator generator;
      // The generator works through this pointer, so the spline needs its points before CreateMesh
      // and must outlive the call.
      generator.spline = &spline;
      generator.CreateMesh();
      const engine::physics::TriangleMesh strip(generator.colliderMesh);
      // This sum grows over all passes and is not reported; it is there to keep the strip's work
      // from being optimized away.
      triangles += strip.Triangles().size();
      benchmark::DoNotOptimize(generator.mesh);
    }
  }
  engine::Log::SetSink(nullptr);
  state.counters["rails"] = static_cast<double>(rails.size());
  state.counters["polygonLength"] = PolygonLength(rails);
  benchmark::DoNotOptimize(triangles);
}

void BM_RailBuild_LargestLevel(benchmark::State& state) {
  std::string name;
  // The scene files are read and compared here, before the timed loop, so the figure covers
  // building alone.
  const std::vector<Points> rails = LargestLevel(name);
  state.SetLabel(name);
  BuildRails(state, rails);
}
BENCHMARK(BM_RailBuild_LargestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
