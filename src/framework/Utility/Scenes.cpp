/*
 * Drives the main scene's loading from a countdown timer and from the engine's scene events. The
 * timer is built on creation, registered on start and cancelled on destruction; when it runs out,
 * the main scene is loaded. The listeners live only while the component is enabled, and a reload
 * depends on them: it requests an unload and loads again from the unload event.
 */
#include "framework/Utility/Scenes.h"

#include "engine/core/SceneManager.h"
#include "engine/platform/Trace.h"
#include "framework/Init/BaseGameSystems.h"
#include "framework/Levels/LevelSystem.h"
#include "framework/Utility/Lifecycle.h"
#include "framework/Utility/Timer/TimerUtility.h"

ENGINE_REGISTER_COMPONENT(vantry::Commons::Utility::Scenes, "vantry.Commons.Utility.Scenes");

namespace vantry::Commons::Utility {

void Scenes::OnCreated() {
  mainSceneLoadingDelayTimer = std::make_shared<Timer::CountdownTimer>(
      MainSceneLoadingDelayTimerId, waitingDurationBeforeMenuLoad, Timer::CountdownScope::Game, false,
      [this](const std::string&) { LoadMainScene(); });
}

void Scenes::OnEnabled() {
  loadedToken = engine::SceneManager::AddLoadedListener([this](engine::Scene& scene) { SceneLoaded(scene); });
  unloadedToken = engine::SceneManager::AddUnloadedListener([this](const std::string& name) { SceneUnloaded(name); });
  Lifecycle::OnReloadGame.Subscribe<&Scenes::ReloadGame>(this);
}

void Scenes::OnDisabled() {
  engine::SceneManager::RemoveListener(loadedToken);
  engine::SceneManager::RemoveListener(unloadedToken);
  loadedToken = unloadedToken = 0;
  Lifecycle::OnReloadGame.Unsubscribe<&Scenes::ReloadGame>(this);
}

void Scenes::OnStart() { Timer::TimerUtility::RequiredInstance().RegisterTimer(mainSceneLoadingDelayTimer); }

void Scenes::OnDestroyed() {
  // The timer's callback captures this component, so it must not fire once the component is gone.
  if (auto* timers = Timer::TimerUtility::KeptInstance(); timers != nullptr && mainSceneLoadingDelayTimer) {
    timers->CancelTimer(mainSceneLoadingDelayTimer.get());
  }
}

void Scenes::LoadMainScene() {
  engine::Trace::Line("scene", "loading " + mainSceneName);
  engine::SceneManager::LoadAdditive(mainSceneName);
}

bool Scenes::ShouldLoadMainScene() const { return engine::SceneManager::Find(mainSceneName) == nullptr; }

void Scenes::ReloadGame() {
  // The flag is set only when the unload was accepted; otherwise a later, unrelated unload would
  // trigger a load.
  if (engine::SceneManager::Unload(mainSceneName)) reloadPending = true;
}

void Scenes::SceneLoaded(engine::Scene& scene) {
  engine::SceneManager::SetActive(scene);
  if (scene.Name() == initSceneName) OnInitSceneLoaded.Raise();
  if (scene.Name() == mainSceneName) {
    OnMainSceneLoaded.Raise();
    // Runs after the event, so its handlers have finished before the level is set up.
    if (loadLevelOnStart && Init::BaseGameSystems::LevelSystem) Init::BaseGameSystems::LevelSystem->SetupLevel(false);
  }
}

void Scenes::SceneUnloaded(const std::string& name) {
  // The engine loads a scene again only once its unload has completed.
  if (reloadPending && name == mainSceneName) {
    // Cleared first, so one request gives one load.
    reloadPending = false;
    LoadMainScene();
  }
}

}  // namespace vantry::Commons::Utility
