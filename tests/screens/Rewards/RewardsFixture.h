// Fixture for the success screen's reward widgets: the screens fixture with the publisher SDK's
// stand-in started (ads that fill, fail or never load, played in no time), a coin tracker fed a
// level's coins, zone and power-up multipliers, and a helper that instantiates a small template.
#pragma once
#include <memory>
#include <string>

#include "engine/assets/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/services/PublisherSdk.h"
#include "framework/Init/GameSystems.h"
#include "gameplay/LevelEnd/LevelEndMultiplierZone.h"
#include "gameplay/Systems/CurrencyTrackerSystem.h"
#include "screens/ScreensFixture.h"

namespace testing_support {

class RewardsFixture : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    UseAds(engine::SdkAdsMode::Fill);
    auto tracker = std::make_unique<vantry::Game::Gameplay::Systems::CurrencyTrackerSystem>();
    tracker->Initialize({});
    Systems::CurrencyTrackerSystem = std::move(tracker);
  }

  // Restarts the SDK stand-in with this ads mode; videos play at once.
  void UseAds(engine::SdkAdsMode mode) {
    engine::StandInConfig sdk;
    sdk.ads = mode;
    sdk.adSeconds = 0.0f;
    sdk.rewardedReloadSeconds = 0.0f;
    engine::PublisherSdk::Configure(sdk);
    Systems::AdsControllerSystem = vantry::Game::Gameplay::Systems::AdsControllerSystem::Create();
    engine::PublisherSdk::RunStartInit();
    Step(3);
  }

  // The level's coins, the zone it ended in and the power-ups' coin multiplier.
  void EarnCoins(int coins, int zone, float powerUp) {
    auto& tracker = *Systems::CurrencyTrackerSystem;
    tracker.PrepareForLevel(0);
    tracker.OnCurrencyMultiplierUpdated(powerUp, true);
    tracker.OnPlayerCollectedCoinCollectible(coins);
    engine::GameObject* road = engine::GameObject::Create("Zone");
    auto* landing = road->AddComponent<vantry::Game::Gameplay::LevelEndMultiplierZone>();
    landing->SetMultiplierValue(zone);
    tracker.OnPlayerUsedLevelEndMultiplier(landing);
  }

  // templates/<name>.json from the text, instantiated.
  engine::GameObject* Make(const std::string& name, const std::string& json) {
    WriteAsset("templates/" + name + ".json", json);
    return engine::InstantiateTemplate(name, nullptr);
  }

  void Run(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

}  // namespace testing_support
