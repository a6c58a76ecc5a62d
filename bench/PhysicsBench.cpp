// The rider's fixed step against a level of 20 rails (about 40,000 collider triangles), and
// building such a level: spline tables, rail meshes, collider strips and their trees.
// Goals: a step with its two queries under 20 microseconds; the level build under 10 ms.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/World.h"
#include "engine/platform/Log.h"
#include "gameplay/Spline/BezierSpline.h"
#include "gameplay/Spline/SplineRailMeshGenerator.h"

namespace {

using namespace engine;
using namespace engine::physics;
using vantry::Commons::Extras::Spline::BezierControlPointMode;
using vantry::Commons::Extras::Spline::BezierSpline;
using vantry::Utility::SplineTubeMeshGenerator::SplineRailMeshGenerator;

constexpr int kRails = 20;
// Rails start 76 apart and are 75 long, which leaves a gap of 1: rail 0 covers z 0 to 75 and rail
// 1 starts at 76.
constexpr float kRailLength = 75;
constexpr float kRailPitch = 76;
// Layer numbers, used as bit positions in query masks.
constexpr int kPlayer = 1, kRail = 2, kInactiveRail = 3, kPickup = 4;

// One rail's spline: three gentle waves in the y-z plane, in the rail's own space.
std::vector<Vector3> RailPoints(int rail) {
  // Gives 10 points: four anchors at z 0, 25, 50 and 75, with two handles between neighbours. The
  // anchors' y is 0, +amplitude, -amplitude, 0, and the amplitude runs from 1.0 to 1.4 over five
  // rails. A handle has its anchor's y, so the curve is level there and neighbouring pieces join
  // without a kink.
  std::vector<Vector3> points;
  const float amplitude = 1.0f + 0.1f * static_cast<float>(rail % 5);
  for (int c = 0; c <= 3; ++c) {
    const float z = kRailLength * static_cast<float>(c) / 3;
    const float y = (c % 2 ? amplitude : -amplitude) * (c == 0 || c == 3 ? 0.0f : 1.0f);
    if (c > 0) points.push_back({0, y, z - kRailLength / 9});
    points.push_back({0, y, z});
    if (c < 3) points.push_back({0, y, z + kRailLength / 9});
  }
  return points;
}

struct Level {
  std::vector<std::shared_ptr<const TriangleMesh>> meshes;
  size_t triangles = 0;
};

// Builds the meshes and their trees in either case; a null world only leaves out the colliders,
// which is how the build benchmark calls it.
Level BuildLevel(World* world) {
  Level level;
  for (int i = 0; i < kRails; ++i) {
    BezierSpline spline;
    // One mode for each of the four anchors.
    spline.SetControlPoints(RailPoints(i), std::vector<BezierControlPointMode>(4, BezierControlPointMode::Free));
    SplineRailMeshGenerator generator;
    generator.spline = &spline;
    generator.CreateMesh();
    auto mesh = std::make_shared<const TriangleMesh>(generator.colliderMesh);
    level.triangles += mesh->Triangles().size();
    if (world) {
      ColliderDesc desc;
      // Owner ids stay distinct: rails have 100 to 119, pickups 1000 to 1199, and the rider's
      // parts 1 to 3.
      desc.owner = 100 + i;
      desc.layer = kRail;
      desc.pose.position = {0, 0, kRailPitch * static_cast<float>(i)};
      world->CreateMesh(desc, mesh);
    }
    level.meshes.push_back(std::move(mesh));
  }
  return level;
}

// Counts contacts and triggers of every phase alike, for the events/step figure.
class CountingListener : public IContactListener {
 public:
  int events = 0;
  void OnContact(Phase, const physics::Contact&) override { ++events; }
  void OnTrigger(Phase, const TriggerPair&) override { ++events; }
};

void BM_RiderFixedStep(benchmark::State& state) {
  Log::SetSink([](LogLevel, std::string_view) {});
  World world;
  world.Layers().SetCollides(kPlayer, kInactiveRail, false);
  CountingListener listener;
  world.SetListener(&listener);
  const Level level = BuildLevel(&world);
  // Ten pickups to each rail pitch, 7.6 apart, from z = 3 to about 1515.
  for (int i = 0; i < kRails * 10; ++i) {
    ColliderDesc coin;
    coin.owner = 1000 + i;
    coin.layer = kPickup;
    coin.trigger = true;
    coin.pose.position = {0, 1.5f, 7.6f * static_cast<float>(i) + 3};
    world.CreateSphere(coin, 0.5f);
  }
  BodyDesc riderDesc;
  riderDesc.owner = 1;
  riderDesc.pose.position = {0, 0.7f, 2};
  const BodyId rider = world.CreateBody(riderDesc);
  ColliderDesc stick;
  stick.owner = 2;
  stick.layer = kPlayer;
  stick.body = rider;
  world.CreateCapsule(stick, 0.2f, 5.2f, 0);
  // Copied from the stick, so it shares the stick's layer and body; only the owner and the trigger
  // flag differ.
  ColliderDesc root = stick;
  root.owner = 3;
  root.trigger = true;
  world.CreateSphere(root, 0.5f);
  const uint32_t railMask = (1u << kRail) | (1u << kInactiveRail);
  std::array<OverlapHit, 2> nearby;
  std::array<RayHit, 2> above;
  const float dt = 0.02f, speed = static_cast<float>(state.range(0));
  for (auto _ : state) {
    // Only z is forced back to the set speed. The x and y that the last step left are kept, so
    // falling and contact response carry on.
    Vector3 v = world.Velocity(rider);
    v.z = speed;
    world.SetVelocity(rider, v);
    world.Step(dt);
    const Vector3 p = world.BodyPose(rider).position;
    // The radius grows with the distance covered in a step: moving straight ahead, it is 30 * 0.02
    // + 1 = 1.6 at speed 30 and 4 at speed 150.
    const int near = world.OverlapSphere(p, std::max(1.0f, glm::length(v) * dt + 1), railMask, false, nearby);
    const int up = world.Raycast(p, {0, 1, 0}, 3, railMask, false, above);
    benchmark::DoNotOptimize(near + up);
    // Near the end of the track (z above 1515) or after a fall, the rider goes back to the start.
    // Setting the whole velocity drops any falling speed, so each lap begins alike.
    if (p.z > kRailPitch * kRails - 5 || p.y < -15) {
      world.SetBodyPosition(rider, {0, 0.7f, 2});
      world.SetVelocity(rider, {0, 0, speed});
    }
  }
  state.counters["triangles"] = static_cast<double>(level.triangles);
  state.counters["events/step"] = benchmark::Counter(listener.events, benchmark::Counter::kAvgIterations);
  Log::SetSink(nullptr);
}
BENCHMARK(BM_RiderFixedStep)->Arg(30)->Arg(150)->Unit(benchmark::kMicrosecond);

void BM_BuildLevelMeshesAndTrees(benchmark::State& state) {
  Log::SetSink([](LogLevel, std::string_view) {});
  size_t triangles = 0;
  for (auto _ : state) {
    // The level dies at the end of each pass, so freeing it is timed too; the triangle count is
    // copied out first.
    const Level level = BuildLevel(nullptr);
    triangles = level.triangles;
    benchmark::DoNotOptimize(level.meshes.data());
  }
  state.counters["triangles"] = static_cast<double>(triangles);
  Log::SetSink(nullptr);
}
BENCHMARK(BM_BuildLevelMeshesAndTrees)->Unit(benchmark::kMillisecond);

}  // namespace
