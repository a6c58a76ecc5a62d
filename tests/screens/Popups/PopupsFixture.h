// Fixture for the pop-ups and the HUD's widgets: the screens fixture (level cycle, timers,
// tweens, A/B switches) with the effects bus and a recorder of the effect events the pop-ups
// raise, the stand-in SDK's rewarded videos, trace capture, and a scene for hand-built objects.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/services/PublisherSdk.h"
#include "framework/Gameplay/Fx/FxSystem.h"
#include "fakes/StoreFakes.h"
#include "framework/Analytics/Analytics.h"
#include "framework/Gameplay/Systems/AdsControllerSystem.h"
#include "store/PriceDispenser/PalomirProductPriceDispenser.h"
#include "store/StoreSystem.h"
#include "screens/ScreensFixture.h"

namespace testing_support {

class PopupsFixture : public ScreensFixture {
 protected:
  using FxEventTypes = vantry::Game::Gameplay::Fx::FxEventTypes;

  void SetUp() override {
    ScreensFixture::SetUp();
    StartAudio();
    Systems::FxSystem = std::make_unique<vantry::Game::Gameplay::Fx::FxSystem>(
        *engine::FindFirstObjectOfType<vantry::Commons::Audio::AudioSystem>(), *fxSettings);
    for (FxEventTypes e : {FxEventTypes::UINextButton, FxEventTypes::UI_CloseWindow, FxEventTypes::UI_NewProductUnlocked}) {
      Systems::FxSystem->AddListenerTo(e, vantry::Game::Gameplay::Fx::FxListener([this, e](const auto*) {
        fx.push_back(vantry::Game::Gameplay::Fx::NameOf(e));
      }));
    }
    Systems::AnalyticsSystem = std::make_unique<vantry::Game::Support::Analytics>(std::vector<std::string>{}, nullptr);
    CaptureTrace();
    scene = &engine::SceneManager::CreateEmpty("Popups");
  }

  // Starts the stand-in SDK with rewarded videos that fill, fail or never load; they end at once.
  void StartAds(engine::SdkAdsMode mode = engine::SdkAdsMode::Fill) {
    engine::StandInConfig sdk;
    sdk.adSeconds = 0;
    sdk.rewardedReloadSeconds = 0;
    sdk.ads = mode;
    engine::PublisherSdk::Configure(sdk);
    Systems::AdsControllerSystem = vantry::Game::Gameplay::Systems::AdsControllerSystem::Create();
    engine::PublisherSdk::RunStartInit();
    Step(2);
  }

  // Sets the stored index up as the level to play and runs until it is created (not started).
  void CreateLevel(int index, bool isBonusLevel = false) {
    WriteLevelScene("Level_" + std::to_string(index), isBonusLevel);
    Systems::LevelSystem->SetLevelIndex(index);
    Systems::LevelSystem->SetupLevel(false);
    StepUntil([&] { return Saw("created " + std::to_string(index)); });
  }

  // The store with a small catalogue (default rider and stick, two basic riders, a legendary
  // rider), a partial unlock over `partialLevels` levels when that is above 0.
  vantry::Commons::Store::StoreSystem& StartStore(int partialLevels = 0) {
    using namespace vantry::Commons::Store;
    catalogue = std::make_shared<Data::ProductDataHolder>();
    catalogue->productRecord = {{"Default_Rider", "sprites/ui/Coin", 0, 0}, {"Rider_A", "sprites/ui/Coin", 0, 0},
                                {"Rider_B", "sprites/ui/Coin", 0, 0},       {"Rider_Gold", "sprites/ui/Coin", 0, 1},
                                {"Default_Stick", "sprites/ui/Coin", 1, 0}};
    dispenser = std::make_shared<vantry::ProjectInitializer::Store::PalomirProductPriceDispenser>();
    dispenser->settings.productClassPriceCurves = {{0, {{1, 100, 100, 100}, {3, 300, 100, 100}}}};
    storeSettings = std::make_shared<SystemTypes::Settings>();
    storeSettings->dataHolder.asset = catalogue;
    storeSettings->productPriceDispenser.asset = dispenser;
    storeSettings->productTypePrices.prices = {{0, {{"Control", 999}}, std::nullopt}, {1, {{"Control", 50}}, std::nullopt}};
    storeSettings->isUsingPartialUnlock = partialLevels > 0;
    storeSettings->partialUnlockLevelCount = partialLevels > 0 ? partialLevels : 3;
    Systems::StoreSystem = StoreSystem::Create();
    Systems::StoreSystem->Initialize(storeSettings.get(), &storeAnalytics, &storeAds, 200);
    Systems::StoreSystem->HandleRemoteSettingsLoaded("Control");
    return *Systems::StoreSystem;
  }

  static int Count(const std::vector<std::string>& lines, const std::string& line) {
    int n = 0;
    for (const std::string& l : lines) n += l == line ? 1 : 0;
    return n;
  }
  // Lines of the category ("popup ...", "analytics ...").
  std::vector<std::string> Traces(const std::string& category) const {
    std::vector<std::string> out;
    for (const std::string& l : traces)
      if (l.rfind(category + " ", 0) == 0) out.push_back(l);
    return out;
  }

  // Runs frames for about `seconds` (1/60 s each).
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

  // The named object below root, active or not.
  static engine::GameObject* FindIn(const engine::GameObject& object, std::string_view name) {
    for (const auto& child : object.Children()) {
      if (child->Name() == name) return child.get();
      if (engine::GameObject* found = FindIn(*child, name)) return found;
    }
    return nullptr;
  }

  engine::Scene* scene = nullptr;
  std::vector<std::string> fx;
  std::shared_ptr<vantry::Commons::Store::Data::ProductDataHolder> catalogue;
  std::shared_ptr<vantry::ProjectInitializer::Store::PalomirProductPriceDispenser> dispenser;
  std::shared_ptr<vantry::Commons::Store::SystemTypes::Settings> storeSettings;
  fakes::RecordingStoreAnalytics storeAnalytics;
  fakes::ScriptedRewardedAds storeAds;
};

}  // namespace testing_support
