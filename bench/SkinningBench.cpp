// Skinning the rider: the body mesh deformed by its 17 bones at 1, 2 and 4 bones per vertex, as
// the scene renderer does once per rendered frame for every live skinned mesh.
// Goals: well under a millisecond for the body at 4 bones in an optimised build, and the output
// mesh reused in place every frame once it has its size (the "buffer_moves" counter is 0).
#include <benchmark/benchmark.h>

#include "engine/assets/Assets.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/math/MathHelpers.h"
#include "engine/render/scene/SkinnedMeshRenderer.h"
#include "PalomirBuildInfo.h"

namespace {

void BM_SkinRiderBody(benchmark::State& state) {
  engine::ResetEngineForTests();
  engine::Assets::SetRoot(PALOMIR_ASSETS_DIR);
  engine::GameObject* figure = engine::InstantiateTemplate("RiderFigure");
  engine::Transform* rig = figure->GetTransform().Find("Rig");
  auto* body = rig->Find("Body")->Owner().GetComponent<engine::SkinnedMeshRenderer>();
  body->SetQuality(engine::SkinnedMeshRenderer::QualityForBones(static_cast<int>(state.range(0))));
  engine::Transform* arm = rig->Find("Hips/Spine/Chest/UpperArmL");
  body->Skin();  // sizes the output
  float angle = 0.0f;
  long moves = 0;
  const glm::vec3* positions = body->SkinnedOutput().Positions().data();
  for (auto _ : state) {
    angle += 1.0f;
    arm->SetLocalRotation(engine::Euler({0, 0, angle}));
    benchmark::DoNotOptimize(body->Skin());
    if (body->SkinnedOutput().Positions().data() != positions) ++moves, positions = body->SkinnedOutput().Positions().data();
  }
  state.counters["vertices"] = static_cast<double>(body->SkinnedOutput().Positions().size());
  state.counters["buffer_moves"] = static_cast<double>(moves);
  engine::ResetEngineForTests();
}
BENCHMARK(BM_SkinRiderBody)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
