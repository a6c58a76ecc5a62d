// The store screen with the game's catalogue: the refresh it runs on every opening, equip and
// reveal, and one frame of its tab strip coasting between the tabs.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/assets/Assets.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Loop.h"
#include "engine/ui/Canvas.h"
#include "framework/Data/Persistence.h"
#include "framework/Init/BaseGameSystems.h"
#include "framework/Shop/CurrencySystem.h"
#include "store/StoreSystem.h"
#include "store/SystemTypes/Settings.h"
#include "store/UI/StorePanel.h"

namespace {

using vantry::Commons::Store::StoreSystem;
using vantry::Commons::Store::UI::StorePanel;

class SilentAnalytics : public vantry::Commons::Store::Interfaces::IStoreAnalytics {
 public:
  void LogEvent(const std::string&) override {}
  void LogEvent(const std::string&, std::optional<float>, const vantry::Commons::Store::Interfaces::StoreEventParameters&) override {}
};

class NoAds : public vantry::Commons::Store::Interfaces::IRewardedAdProvider {
 public:
  void ShowRewardedVideo(std::function<void(bool)> callback, const std::string&) override { callback(false); }
  vantry::Commons::Events::Event<bool>& OnRewardedReady() override { return ready; }
  bool IsRewardedVideoAvailable() override { return false; }
  void RewardedVideoCompleted(const vantry::Commons::Store::Interfaces::StoreEventParameters&) override {}
  vantry::Commons::Events::Event<bool> ready;
};

// The packaged store settings and screen, the store started and the screen opened once.
struct OpenStore {
  OpenStore() {
    engine::ResetEngineForTests();
    engine::Canvas::SetScreenSize({540, 960});
    auto& bank = vantry::Commons::Init::BaseGameSystems::CurrencySystem;
    bank = std::make_unique<vantry::Commons::Shop::CurrencySystem>();
    bank->Initialize(0, false);
    holder = engine::Assets::LoadSettings<vantry::Commons::Store::SystemTypes::StoreSystemParameterHolder>(
        "settings/Store/StoreSystemParameters");
    store = StoreSystem::Create();
    store->Initialize(holder->GetSettings(), &analytics, &ads, 200);
    store->HandleRemoteSettingsLoaded("Control");
    panel = engine::InstantiateTemplate(StorePanel::kTemplate)->GetComponent<StorePanel>();
    panel->Setup(store.get(), nullptr, nullptr, nullptr);
    panel->Initialize(nullptr, nullptr);
    store->OpenStore();
  }
  ~OpenStore() {
    engine::ResetEngineForTests();
    vantry::Commons::Init::BaseGameSystems::CurrencySystem.reset();
  }
  SilentAnalytics analytics;
  NoAds ads;
  std::shared_ptr<vantry::Commons::Store::SystemTypes::StoreSystemParameterHolder> holder;
  std::unique_ptr<StoreSystem> store;
  StorePanel* panel = nullptr;
};

}  // namespace

// Every tile's lock and claim state and the unlock button, as after an equip or a reveal.
// Goal: under 0.1 ms for the 26 tiles.
static void BM_StorePanelRefresh(benchmark::State& state) {
  OpenStore open;
  for (auto _ : state) open.panel->UpdateGui();
}
BENCHMARK(BM_StorePanelRefresh)->Unit(benchmark::kMicrosecond);

// One frame of the strip's motion while it coasts and snaps between the two tabs (re-flung when
// it settles). Goal: under 1 microsecond, and no allocation: only floats and the slider's marker
// change per frame (the tab bar's label changes only when the section does).
static void BM_StoreTabStripFrame(benchmark::State& state) {
  OpenStore open;
  auto* glider = open.panel->storeTabGlider.Get();
  float direction = -1.0f;
  for (auto _ : state) {
    if (glider->CurrentVelocity() == 0.0f && !glider->Target()) {
      glider->SetVelocity(direction * 3000.0f);
      direction = -direction;
    }
    glider->Tick(1.0f / 60.0f);
  }
}
BENCHMARK(BM_StoreTabStripFrame);
