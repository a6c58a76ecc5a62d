// Equipping skins with the game's skin registry: the rider's three-frame swap with its parts from
// the skin pool, and the pool's hand-out and take-back of one part.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "store/SkinSystem/Controllers/SkinSystem.h"
#include "store/Skins/PlayerSkinChanger.h"

namespace {

using vantry::Commons::Skins::SkinSystem;
using vantry::ProjectInitializer::Skins::PlayerSkinChanger;

class MemoryPersistence : public vantry::Commons::Skins::ISkinPersistance {
 public:
  void SetDefaultActiveProducts(std::vector<vantry::Commons::Data::Text> d) override { active = std::move(d); }
  void SetActiveProduct(const std::string& id, int productClass) override {
    active.resize(std::max(active.size(), static_cast<size_t>(productClass) + 1));
    active[static_cast<size_t>(productClass)] = id;
  }
  std::vector<vantry::Commons::Data::Text> ActiveProducts() override { return active; }
  std::vector<vantry::Commons::Data::Text> active;
};

class Quality : public vantry::Commons::Skins::IQualityProvider {
 public:
  unsigned int CurrentQualityLevel() override { return 3; }
};

// The packaged skins, the skin system started, and the podium's figure dressed by a rider changer
// registered with it.
struct DressedFigure {
  DressedFigure() {
    engine::ResetEngineForTests();
    holder = vantry::Commons::Skins::SkinSystemParameterHolder::Load("settings/Skins/SkinSystemParameters");
    system = SkinSystem::Create(holder->GetSettings());
    system->Initialize(&quality, &persistence);
    engine::GameObject* figure = engine::InstantiateTemplate("RiderFigure");
    changer = figure->AddComponent<PlayerSkinChanger>();
    changer->animator.Reset(figure->GetComponent<engine::AnimatorComponent>());
    changer->rigRoot.Reset(&figure->GetTransform().Find("Rig")->Owner());
    changer->principalSkinnedMeshRenderer.Reset(figure->GetComponentInChildren<engine::SkinnedMeshRenderer>());
    for (const char* path : {"Rig/BodyHardpoint", "Rig/Hips/Spine/Chest/Neck/Head/HeadHardpoint", "Rig/Hips/Spine/Chest/BackHardpoint"})
      changer->hardpoints.emplace_back(&figure->GetTransform().Find(path)->Owner(), path);
    changer->HandleChangerInitializationRequest(system.get());
    for (const auto& skin : holder->settings.SkinData()->Record())
      if (skin->Class() == 0) riders.push_back(skin->Name());
  }
  ~DressedFigure() { engine::ResetEngineForTests(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Loop::RunFrame(1.0f / 60.0f);
  }
  MemoryPersistence persistence;
  Quality quality;
  std::shared_ptr<vantry::Commons::Skins::SkinSystemParameterHolder> holder;
  std::unique_ptr<SkinSystem> system;
  PlayerSkinChanger* changer = nullptr;
  std::vector<std::string> riders;
};

}  // namespace

// One equip of the next rider skin and the three frames of its swap (the frames include the rest
// of the engine's frame, which has little else to do here). Once every skin has been worn the pool
// makes nothing more: the "instances" counter stays at the number of distinct parts.
static void BM_RiderSkinEquip(benchmark::State& state) {
  DressedFigure figure;
  size_t next = 0;
  for (const std::string& name : figure.riders) {  // every part made once
    figure.system->SetSkinTo(name);
    figure.Frames(3);
  }
  for (auto _ : state) {
    figure.system->SetSkinTo(figure.riders[next]);
    figure.Frames(3);
    next = (next + 1) % figure.riders.size();
  }
  state.counters["instances"] = static_cast<double>(figure.system->Pool().InstanceCount());
}
BENCHMARK(BM_RiderSkinEquip)->Unit(benchmark::kMicrosecond);

// The pool handing out an idle part and taking it back, as every swap does per part: the part's
// activation and deactivation (its components' enable callbacks) and two queue moves, with no
// loading and no new instance after the first ("instances" stays 1).
static void BM_SkinPoolReuse(benchmark::State& state) {
  DressedFigure figure;
  const std::string path = "Assets/Resources/Skins/Rider/CapScout.json";
  vantry::Commons::Skins::IMultiRendererBearer* bearer = nullptr;
  figure.system->Recycle(*figure.system->GetSkinResource(path, bearer).object);
  for (auto _ : state) {
    const auto part = figure.system->GetSkinResource(path, bearer);
    figure.system->Recycle(*part.object);
  }
  state.counters["instances"] = static_cast<double>(figure.system->Pool().InstanceCount());
}
BENCHMARK(BM_SkinPoolReuse);
