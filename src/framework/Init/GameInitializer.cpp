#include "framework/Init/GameInitializer.h"

#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "framework/Init/GameSystemArgs.h"

ENGINE_REGISTER_COMPONENT(vantry::ProjectInitializer::Init::GameInitializer,
                          "vantry.ProjectInitializer.Init.GameInitializer");

namespace vantry::ProjectInitializer::Init {

void GameInitializer::OnUIInitializationFinishSignal() {
  if (OnUIInitializationFinished.HasSubscribers()) OnUIInitializationFinished.Raise();
}

void GameInitializer::OnCreated() {
  CheckCommonParametersValidity();
  settingsValid = true;
}

void GameInitializer::OnEnabled() {
  if (!settingsValid) {
    engine::Log::Error("[GameInitializer] start-up stopped: the settings check failed");
    return;
  }
  if (registryCreated) return;
  registryCreated = true;
  gameSystems = std::make_unique<GameSystems>();
  gameSystems->SetAbTestConfig(abTestConfig.Get());
  gameSystems->Initialize(SetupGameParameters());
}

void GameInitializer::OnFrame() {
  if (gameSystems) gameSystems->Update(engine::Time::DeltaTime());
}

void GameInitializer::OnDestroyed() {
  if (subscribed) OnUIInitializationFinished.Unsubscribe<&GameInitializer::OnUIInitialized>(this);
  subscribed = false;
}

void GameInitializer::AddGameSpecificParameters(Commons::Init::SystemParameterMap& map) {
  OnUIInitializationFinished.Subscribe<&GameInitializer::OnUIInitialized>(this);
  subscribed = true;
  map.Add(GameSystemArgs::SupportSystemParam, supportSystemParameters.Get());
  map.Add(GameSystemArgs::FxSystemParam, fxSystemSettings.Get());
  map.Add(GameSystemArgs::ABTestSystemParam, abTestSystemSettings.Get());
  map.Add(GameSystemArgs::DailyLoginRewardSystemParam, dailyLoginRewardSystemSettings.Get());
}

void GameInitializer::OnUIInitialized() {
  if (gameSystems) gameSystems->OnUIInitialized();
}

void GameInitializer::ResetForTests() {
  OnUIInitializationFinished.Clear();
  registryCreated = false;
}

}  // namespace vantry::ProjectInitializer::Init
