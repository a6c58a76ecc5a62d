#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "app/Presentation.h"
#include "bench/BenchWindow.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/render/scene/DirectionalLightComponent.h"
#include "engine/render/scene/RenderSettings.h"

namespace {

// The zone scenery seen from the rider camera's place at a level's start (Main's camera pose,
// the zone's sky and exponential fog), one zone template per argument.
const char* const kZones[] = {"ZoneCity", "ZoneSea", "ZoneForest", "ZoneDesert"};

// levelScene: a level's scene loaded among the scenery (its rails, pickups and level-end road), or none.
void RunZoneFrames(benchmark::State& state, engine::RenderBackend& backend, std::function<void()> afterRender,
                   const char* levelScene = nullptr) {
  engine::ResetEngineForTests();
  palomir::Presentation::Install(backend, [] { return glm::ivec2(540, 960); }, std::move(afterRender));
  engine::SceneManager::CreateEmpty("Main");
  engine::GameObject* camera = engine::GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->GetTransform().SetPositionAndRotation({4, 12, -12.5f}, glm::quat(glm::radians(glm::vec3(30, 0, 0))));
  auto* cam = camera->AddComponent<engine::CameraComponent>();
  cam->farClip = 600.0f;
  engine::GameObject* light = engine::GameObject::Create("Directional Light");
  light->GetTransform().SetRotation(glm::quat(glm::radians(glm::vec3(50, -30, 0))));
  light->AddComponent<engine::DirectionalLightComponent>();
  auto* render = engine::GameObject::Create("Environment")->AddComponent<engine::RenderSettings>();
  render->fog = true;
  render->fogMode = engine::FogMode::Exponential;
  render->fogDensity = 0.0015f;
  engine::InstantiateTemplate(kZones[state.range(0)]);
  if (levelScene != nullptr) {
    engine::Physics::LoadLayerSettings();
    engine::SceneManager::LoadNow(levelScene);
  }
  for (auto _ : state) engine::Loop::RunFrame(1.0f / 60.0f);
  state.SetLabel(std::string(kZones[state.range(0)]) + (levelScene != nullptr ? std::string(" + ") + levelScene : ""));
  engine::ResetEngineForTests();
}

}  // namespace

// Goal: under 8 ms a frame at 540x960 with Mesa's software renderer. Needs a display: run it
// through xvfb-run; skipped without one.
static void BM_ZoneSceneryFrameSoftwareGl(benchmark::State& state) {
  const std::unique_ptr<engine::Window> window = OpenBenchWindow(state);
  if (!window) return;
  engine::GlRenderBackend backend;
  RunZoneFrames(state, backend, [&window] {
    window->SwapBuffers();
    glFinish();
  });
}
BENCHMARK(BM_ZoneSceneryFrameSoftwareGl)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// A level in its zone: Level 2's rails and coins and its level-end road among each zone's scenery,
// from the rider camera's place at the start. Goal: under 8 ms a frame at 540x960 with Mesa's
// software renderer (run through xvfb-run; skipped without a display).
static void BM_LevelWithZoneSceneryFrameSoftwareGl(benchmark::State& state) {
  const std::unique_ptr<engine::Window> window = OpenBenchWindow(state);
  if (!window) return;
  engine::GlRenderBackend backend;
  RunZoneFrames(
      state, backend,
      [&window] {
        window->SwapBuffers();
        glFinish();
      },
      "Level_2");
}
BENCHMARK(BM_LevelWithZoneSceneryFrameSoftwareGl)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// The same frames headless: culling and draw-list building without the pixels.
static void BM_ZoneSceneryFrameHeadless(benchmark::State& state) {
  engine::NullRenderBackend backend;
  RunZoneFrames(state, backend, {});
}
BENCHMARK(BM_ZoneSceneryFrameHeadless)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
