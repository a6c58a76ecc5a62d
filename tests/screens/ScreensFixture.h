// Fixture for the panel window and the screens: a real level cycle over empty level scenes with
// the stand-in rider, the A/B switches the screens read, a UI factory with its panel root in
// "Main", and small panel templates written to the private assets folder. A recording panel
// stands in for the result screens and records what the window asks of it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "fakes/GameFixture.h"
#include "framework/ABTest/ABTestConfig.h"
#include "framework/ABTest/ABTestSystem.h"
#include "framework/ABTest/PalomirTestParameters.h"
#include "framework/Gameplay/Systems/AdsControllerSystem.h"
#include "framework/Levels/LevelScenes.h"
#include "framework/Levels/LevelSystem.h"
#include "framework/Levels/PerSceneLevelWorldParametersWithTutorialStart.h"
#include "framework/Shop/CurrencySystem.h"
#include "screens/UI/Panel.h"
#include "screens/UI/UIFactory.h"

namespace testing_support {

// Records the window's calls on it into the fixture's log.
class RecordingPanel : public vantry::ProjectInitializer::UI::Panel {
 public:
  template <class F>
  static void Describe(F&) {}
  void OnSubPanelClosed(Panel* panel) override { Log("sub-panel closed " + panel->GetGameObject().Name()); }
  void OnBackButtonPressed() override { Log("back " + GetGameObject().Name()); }
  static inline std::vector<std::string>* log = nullptr;

 private:
  static void Log(const std::string& line) {
    if (log != nullptr) log->push_back(line);
  }
};

struct ScreenSwitches {
  bool bonusLevelsEnabled = false;
  bool bonusLevelRvEnabled = false;
  bool dailyLoginBonusEnabled = false;
  bool fsAfterNoThanks = false;
  bool skinPartialUnlockEnabled = false;
  bool meaningfulLevelEndRvEnabled = false;
  bool chestroomEnabled = false;
};

class ScreensFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    RecordingPanel::log = &log;
    // Tweens run as in the game, where the presentation layer drives them each frame.
    engine::Loop::AddFrameHook([](float scaled, float unscaled) { engine::Tweens::Update(scaled, unscaled); },
                               engine::Loop::kTweensHook);
    StartTimers();
    WriteAsset("scenes/Main.json", kMainWithFactory);
    engine::SceneManager::LoadNow("Main");
    WriteRiderTemplate();
    worldParameters.scenes.asset = std::make_shared<vantry::Commons::Levels::LevelScenes>();
    for (int i = 0; i < 12; ++i) {
      WriteLevelScene("Level_" + std::to_string(i), false);
      worldParameters.scenes.asset->names.push_back("Level_" + std::to_string(i));
    }
    auto levels = std::make_unique<vantry::Commons::Levels::LevelSystem>();
    levels->Initialize(0.1f, 0.1f, "vantry.Commons.Levels.Level", "vantry.Commons.Levels.PerSceneLevelWorld", &worldParameters);
    Systems::LevelSystem = std::move(levels);
    auto bank = std::make_unique<vantry::Commons::Shop::CurrencySystem>();
    bank->Initialize(125, false);
    Systems::CurrencySystem = std::move(bank);
    Systems::AdsControllerSystem = vantry::Game::Gameplay::Systems::AdsControllerSystem::Create();
    UseSwitches({});
    RecordLevelEvents();
  }
  void TearDown() override {
    RecordingPanel::log = nullptr;
    GameFixture::TearDown();
  }

  using Systems = vantry::ProjectInitializer::Init::GameSystems;

  void UseSwitches(const ScreenSwitches& switches) {
    auto parameters = std::make_shared<vantry::Game::ABTest::PalomirTestParameters>();
    parameters->bonusLevelsEnabled = switches.bonusLevelsEnabled;
    parameters->bonusLevelRvEnabled = switches.bonusLevelRvEnabled;
    parameters->dailyLoginBonusEnabled = switches.dailyLoginBonusEnabled;
    parameters->fsAfterNoThanks = switches.fsAfterNoThanks;
    parameters->skinPartialUnlockEnabled = switches.skinPartialUnlockEnabled;
    parameters->meaningfulLevelEndRvEnabled = switches.meaningfulLevelEndRvEnabled;
    parameters->chestroomEnabled = switches.chestroomEnabled;
    config = std::make_shared<vantry::Game::ABTest::ABTestConfig>();
    config->defaultParameters.asset = parameters;
    config->Initialize(vantry::Game::ABTest::ABTestConfig::DefaultCohortName);
    auto ab = std::make_unique<vantry::Game::ABTest::ABTestSystem>();
    ab->abTestConfig = config.get();
    Systems::ABTestSystem = std::move(ab);
  }

  // "Main" with the UI canvas, the factory and its panel root, as the game's "Main" has them.
  static constexpr const char* kMainWithFactory = R"({"objects": [
    {"id": 3, "name": "UI", "components": [{"type": "engine.ui.Canvas", "id": 4},
      {"type": "vantry.ProjectInitializer.UI.UIFactory", "fields": {"canvasPanelRoot": {"ref": 6}, "rootCanvas": {"ref": 4}}}]},
    {"id": 5, "name": "Panels", "parent": 3, "components": [{"type": "engine.ui.RectTransform", "id": 6}]}]})";

  // templates/<name>.json: a root with a canvas and a component of `type` with `fields`, and a
  // child canvas; `children` adds objects (ids from 10) inside the root.
  void WritePanelTemplate(const std::string& name, const std::string& type, const std::string& fields = "{}",
                          const std::string& children = "") {
    WriteAsset("templates/" + name + ".json",
               R"({"objects": [{"id": 1, "name": ")" + name +
                   R"(", "components": [{"type": "engine.ui.RectTransform"}, {"type": "engine.ui.Canvas"}, {"type": ")" + type +
                   R"(", "id": 2, "fields": )" + fields +
                   R"(}]}, {"id": 3, "name": "Inner", "parent": 1, "components": [{"type": "engine.ui.Canvas"}]})" +
                   (children.empty() ? "" : ", " + children) + "]}");
  }

  // Every template the window creates; the result screens are recording panels.
  void WriteWindowTemplates(float loadingDelay = 1.0f, const std::string& tutorialFields = R"({"showTutorials": false})") {
    WritePanelTemplate("HomePanel", "vantry.ProjectInitializer.UI.HomePanel");
    WritePanelTemplate("LevelSuccessPanel", "tests.RecordingPanel");
    WritePanelTemplate("LevelFailurePanel", "tests.RecordingPanel");
    WritePanelTemplate("LevelLoadingPanel", "vantry.ProjectInitializer.UI.LevelLoadingPanel");
    WritePanelTemplate("LevelPanel", "vantry.Game.UI.LevelPanel");
    WritePanelTemplate("TutorialPanel", "vantry.ProjectInitializer.UI.TutorialPanel", tutorialFields,
                       R"({"id": 10, "name": "Hand", "parent": 1})");
    WritePanelTemplate("StartLoadingPanel", "vantry.ProjectInitializer.UI.StartLoadingPanel",
                       R"({"firstLevelLoadingDelay": )" + std::to_string(loadingDelay) + "}");
  }

  bool Saw(const std::string& event) const {
    for (const std::string& e : events)
      if (e == event) return true;
    return false;
  }

  vantry::Commons::Levels::PerSceneLevelWorldParametersWithTutorialStart worldParameters;
  std::shared_ptr<vantry::Game::ABTest::ABTestConfig> config;
  std::vector<std::string> log;
};

}  // namespace testing_support
