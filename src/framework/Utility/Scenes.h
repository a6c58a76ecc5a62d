// The start-up scene loader, a component in "Init": loads "Main" additively once its game-time
// delay has run out (timer "main_scene_loading_delay_timer"), makes every scene that finishes
// loading the active scene, and tells the systems when "Init" and "Main" have loaded.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "framework/Events/Event.h"
#include "framework/Utility/Timer/CountdownTimer.h"

namespace engine {
class Scene;
}

namespace vantry::Commons::Utility {

class Scenes : public engine::Component {
 public:
  static constexpr const char* MainSceneLoadingDelayTimerId = "main_scene_loading_delay_timer";

  // Raised after the scene has become the active one, once per load. OnMainSceneLoaded is where
  // systems take their objects from "Main"; GameSystems is its first handler.
  static inline Events::Event<> OnInitSceneLoaded;
  static inline Events::Event<> OnMainSceneLoaded;

  bool loadLevelOnStart = false;
  std::string mainSceneName = "Main";
  std::string initSceneName = "Init";
  float waitingDurationBeforeMenuLoad = 2.0f;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnStart() override;
  void OnDestroyed() override;

  // True when no loaded scene is named mainSceneName.
  bool ShouldLoadMainScene() const;
  // Unloads "Main" and loads it again once the unload has completed.
  void ReloadGame();

  static void ResetForTests() {
    OnInitSceneLoaded.Clear();
    OnMainSceneLoaded.Clear();
  }

  template <class F>
  static void Describe(F& f) {
    f.Field("loadLevelOnStart", &Scenes::loadLevelOnStart);
    f.Field("mainSceneName", &Scenes::mainSceneName);
    f.Field("initSceneName", &Scenes::initSceneName);
    f.Field("waitingDurationBeforeMenuLoad", &Scenes::waitingDurationBeforeMenuLoad);
  }

 private:
  void SceneLoaded(engine::Scene& scene);
  void SceneUnloaded(const std::string& name);
  void LoadMainScene();

  std::shared_ptr<Timer::CountdownTimer> mainSceneLoadingDelayTimer;
  int loadedToken = 0;
  int unloadedToken = 0;
  bool reloadPending = false;
};

}  // namespace vantry::Commons::Utility
