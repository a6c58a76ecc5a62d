// The physics bridge's own share of a fixed step: syncing component placements into the world
// and writing the rider back, with a level's worth of static pickups and rails, and the rider's
// per-step queries through the component API. Goal: the bridge adds well under 5 us per step on
// top of the world's own step for 300 static colliders.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/World.h"
#include "engine/render/MeshData.h"

namespace {

std::shared_ptr<const engine::physics::TriangleMesh> Strip(float x) {
  engine::MeshData mesh;
  mesh.positions = {{x - 0.1f, 0, 0}, {x + 0.1f, 0, 0}, {x - 0.1f, 0, 200}, {x + 0.1f, 0, 200}};
  mesh.indices = {0, 2, 1, 1, 2, 3};
  return std::make_shared<const engine::physics::TriangleMesh>(mesh);
}

void BuildLevel(int pickups) {
  engine::ResetEngineForTests();
  engine::Physics::Install();
  for (int i = 0; i < 20; ++i) {
    engine::GameObject* rail = engine::GameObject::Create("rail");
    rail->AddComponent<engine::MeshCollider>()->SetMesh(Strip(static_cast<float>(i % 2 ? 2 : -2)));
    rail->GetTransform().SetPosition({0, -static_cast<float>(i), static_cast<float>(i) * 200});
  }
  for (int i = 0; i < pickups; ++i) {
    engine::GameObject* coin = engine::GameObject::Create("coin");
    coin->GetTransform().SetPosition({0, 1, static_cast<float>(i) * 10 + 5});
    coin->AddComponent<engine::BoxCollider>()->SetTrigger(true);
  }
  engine::GameObject* rider = engine::GameObject::Create("rider");
  rider->GetTransform().SetPosition({0, 0.6f, 0});
  auto* body = rider->AddComponent<engine::Rigidbody>();
  body->SetVelocity({0, 0, 60});
  engine::GameObject* stick = engine::GameObject::CreateChild(*rider, "stick");
  auto* capsule = stick->AddComponent<engine::CapsuleCollider>();
  capsule->SetDirection(0);
  capsule->SetRadius(0.2f);
  capsule->SetHeight(5);
}

void BM_PhysicsBridgeStep(benchmark::State& state) {
  BuildLevel(static_cast<int>(state.range(0)));
  for (auto _ : state) engine::Physics::Step(0.02f);
  engine::ResetEngineForTests();
}
BENCHMARK(BM_PhysicsBridgeStep)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);

// The same step through the world alone, to show the bridge's share.
void BM_PhysicsWorldStepOnly(benchmark::State& state) {
  BuildLevel(static_cast<int>(state.range(0)));
  for (auto _ : state) engine::Physics::World().Step(0.02f);
  engine::ResetEngineForTests();
}
BENCHMARK(BM_PhysicsWorldStepOnly)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);

// The rider's per-step queries through the component API.
void BM_PhysicsBridgeQueries(benchmark::State& state) {
  BuildLevel(static_cast<int>(state.range(0)));
  engine::Collider* found[2];
  engine::RaycastHit hits[2];
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::Physics::OverlapSphere({0, 0.6f, 0}, 2, found));
    benchmark::DoNotOptimize(engine::Physics::Raycast({0, 0.6f, 0}, {0, 1, 0}, 3, hits));
  }
  engine::ResetEngineForTests();
}
BENCHMARK(BM_PhysicsBridgeQueries)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
