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
#include "engine/render/GlRenderBackend.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/render/scene/DirectionalLightComponent.h"
#include "engine/render/scene/RenderSettings.h"

namespace {

// The zone scenery seen from the rider camera's place at a level's start (Main's camera pose,
// the zone's sky and exponential fog), one zone template per argument.
const char* const kZones[] = {"ZoneCity", "ZoneSea", "ZoneForest", "ZoneDesert"};

void RunZoneFrames(benchmark::State& state, engine::RenderBackend& backend, std::function<void()> afterRender) {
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
  for (auto _ : state) engine::Loop::RunFrame(1.0f / 60.0f);
  state.SetLabel(kZones[state.range(0)]);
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

// The same frames headless: culling and draw-list building without the pixels.
static void BM_ZoneSceneryFrameHeadless(benchmark::State& state) {
  engine::NullRenderBackend backend;
  RunZoneFrames(state, backend, {});
}
BENCHMARK(BM_ZoneSceneryFrameHeadless)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
