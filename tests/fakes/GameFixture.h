// Fixture for the framework's start-up and level cycle: the engine fixture plus a private data
// folder (save file, key-value store), a running timer utility, a recorder of the level events
// and helpers that write level scenes and the rider template into the private assets folder.
#pragma once
#include "engine/audio/AudioEngine.h"
#include "framework/Audio/AudioSystem.h"
#include "framework/Gameplay/Fx/FxSystemSettings.h"
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Trace.h"
#include "fakes/EngineFixture.h"
#include "framework/Init/GameSystems.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/Utility/Timer/TimerUtility.h"

namespace testing_support {

class GameFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    std::filesystem::create_directories(root_ / "data");
    engine::DataFolder::SetOverride(root_ / "data");
    engine::KeyValueStore::ResetForTests(root_ / "data");
    vantry::ProjectInitializer::Init::GameSystems::ResetForTests();
    // Real time advances only with the frames, so real-time delays are exact in frames.
    engine::Time::SetRealClock([this] { return virtualNow_; });
  }
  void TearDown() override {
    engine::Trace::SetSink(nullptr);
    engine::Trace::SetEnabled(false);
    EngineFixture::TearDown();
    engine::KeyValueStore::ResetForTests();
    engine::DataFolder::SetOverride({});
  }

  // Runs frames of 1/60 s, advancing the real-time clock by the same amount.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      virtualNow_ += 1.0 / 60.0;
      engine::Loop::RunFrame(1.0f / 60.0f);
    }
  }
  // Runs frames until pred() holds (at most limit frames); returns the frames run.
  template <class Pred>
  int StepUntil(Pred pred, int limit = 600) {
    int n = 0;
    while (!pred() && n < limit) {
      Step();
      ++n;
    }
    return n;
  }

  // The audio engine object that the effects bus takes at its creation, with an empty library,
  // as "Init" holds it in the game; and the bus settings (no sound handlers).
  void StartAudio() {
    engine::AudioEngine::Install(true);
    engine::Scene& scene = engine::SceneManager::CreateEmpty("Audio");
    auto* audio = engine::GameObject::Create("AudioSystem", &scene)->AddComponent<vantry::Commons::Audio::AudioSystem>();
    audio->library.asset = std::make_shared<vantry::Commons::Audio::Library>();
    audio->audioChannelCount = 2;
    fxSettings = std::make_shared<vantry::Game::Gameplay::Fx::FxSystemSettings>();
  }
  std::shared_ptr<vantry::Game::Gameplay::Fx::FxSystemSettings> fxSettings;

  // A scene "Timers" holding the timer utility, as "Init" does in the game.
  void StartTimers() {
    engine::Scene& scene = engine::SceneManager::CreateEmpty("Timers");
    engine::GameObject::Create("Timers", &scene)->AddComponent<vantry::Commons::Utility::Timer::TimerUtility>();
  }

  // assets/scenes/<name>.json with a property holder (isBonusLevel) unless withHolder is false.
  void WriteLevelScene(const std::string& name, bool isBonusLevel = false, bool withHolder = true) {
    const std::string holder =
        R"({"id": 1, "name": "Props", "components": [{"type": "vantry.Game.Levels.PalomirLevelProperties", "fields": {"isBonusLevel": )" +
        std::string(isBonusLevel ? "true" : "false") + "}}]}";
    WriteAsset("scenes/" + name + ".json", "{\"objects\": [" + (withHolder ? holder : std::string()) + "]}");
  }
  void WriteEmptyScene(const std::string& name) { WriteAsset("scenes/" + name + ".json", R"({"objects": []})"); }
  // assets/templates/<name>.json: a plain player entity as the rider (it ends levels when told).
  void WriteRiderTemplate(const std::string& name = "PlayerDefault") {
    WriteAsset("templates/" + name + ".json",
               R"({"objects": [{"id": 1, "name": "Rider", "components": [{"type": "vantry.Commons.Player.PlayerEntity"}]}]})");
  }

  // Records every level event as "<event> <level>[ ok|fail]", in order.
  void RecordLevelEvents() {
    using vantry::Commons::Levels::LevelEvents;
    tokens_.push_back(LevelEvents::OnLevelCreated.Subscribe([this](int l) { events.push_back("created " + std::to_string(l)); }));
    tokens_.push_back(LevelEvents::OnLevelStarted.Subscribe([this](int l) { events.push_back("started " + std::to_string(l)); }));
    tokens_.push_back(LevelEvents::OnLevelResulting.Subscribe(
        [this](int l, bool s) { events.push_back("resulting " + std::to_string(l) + (s ? " ok" : " fail")); }));
    tokens_.push_back(LevelEvents::OnLevelResulted.Subscribe(
        [this](int l, bool s) { events.push_back("resulted " + std::to_string(l) + (s ? " ok" : " fail")); }));
    tokens_.push_back(LevelEvents::OnLevelDestroying.Subscribe([this](int l) { events.push_back("destroying " + std::to_string(l)); }));
    tokens_.push_back(LevelEvents::OnLevelDestroyed.Subscribe([this](int l) { events.push_back("destroyed " + std::to_string(l)); }));
  }

  // Captures trace lines as "<category> <text>".
  void CaptureTrace() {
    engine::Trace::SetEnabled(true);
    engine::Trace::SetSink([this](std::string_view category, std::string_view text) {
      traces.push_back(std::string(category) + " " + std::string(text));
    });
  }

  std::vector<std::string> events;
  std::vector<std::string> traces;

 private:
  std::vector<vantry::Commons::Events::EventToken> tokens_;
  double virtualNow_ = 0.0;
};

}  // namespace testing_support
