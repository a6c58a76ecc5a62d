/*
 * Drives start-up from the component callbacks: creation checks the common settings, enabling
 * builds the settings map and the registry from it, and each frame is forwarded once a registry
 * exists. Building the map also subscribes to the static screens-ready event, whose handler has
 * the registry start the support services. settingsValid carries the result of the check from
 * creation to enabling, while the static registryCreated keeps a second initializer from building
 * another registry. Exceptions in these steps end in App::Fail with a text that names the
 * settings.
 */
#include "framework/Init/GameInitializer.h"

#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/platform/Log.h"
#include "framework/Init/GameSystemArgs.h"

ENGINE_REGISTER_COMPONENT(vantry::ProjectInitializer::Init::GameInitializer,
                          "vantry.ProjectInitializer.Init.GameInitializer");

namespace vantry::ProjectInitializer::Init {

void GameInitializer::OnUIInitializationFinishSignal() {
  if (OnUIInitializationFinished.HasSubscribers()) OnUIInitializationFinished.Raise();
}

void GameInitializer::OnCreated() {
  try {
    CheckCommonParametersValidity();
  } catch (const std::exception& error) {
    engine::App::Fail("start-up: " + DescribeStartError(error));
    return;
  }
  settingsValid = true;
}

void GameInitializer::OnEnabled() {
  if (!settingsValid) return;  // The failed check has ended the start.
  if (registryCreated) return;
  // Set before the build, so a build that fails is not tried again when an initializer is next
  // enabled.
  registryCreated = true;
  gameSystems = std::make_unique<GameSystems>();
  // Must come before Initialize, which refuses a null configuration and compares this pointer with
  // the one in the A/B settings.
  gameSystems->SetAbTestConfig(abTestConfig.Get());
  try {
    // The map is built inside the try as well, so a failed skin or store check is reported like a
    // failed system.
    gameSystems->Initialize(SetupGameParameters());
  } catch (const std::exception& error) {
    // A registry left half made must not be driven by the later start-up signals.
    gameSystems.reset();
    engine::App::Fail("start-up: " + DescribeStartError(error));
  }
}

void GameInitializer::OnFrame() {
  // gameSystems is null after a failed start and in an initializer that found the registry already
  // created.
  if (gameSystems) gameSystems->Update(engine::Time::DeltaTime());
}

void GameInitializer::OnDestroyed() {
  // The event is static and outlives this component; a handler left behind would be called on a
  // destroyed object.
  if (subscribed) OnUIInitializationFinished.Unsubscribe<&GameInitializer::OnUIInitialized>(this);
  subscribed = false;
}

void GameInitializer::AddGameSpecificParameters(Commons::Init::SystemParameterMap& map) {
  // Subscribing comes before the checks below, which may throw. The flag is set at once so that
  // OnDestroyed still removes the handler, and a signal that arrives after such a failure finds no
  // registry and does nothing.
  OnUIInitializationFinished.Subscribe<&GameInitializer::OnUIInitialized>(this);
  subscribed = true;
  map.Add(GameSystemArgs::SupportSystemParam, supportSystemParameters.Get());
  map.Add(GameSystemArgs::InGameEntitiesSystemParam, inGameEntitiesSystemSettings.Get());
  map.Add(GameSystemArgs::CurrencyTrackerSystemParam, currencyTrackerSystemSettings.Get());
  map.Add(GameSystemArgs::PowerUpSystemParam, powerUpSystemSettings.Get());
  map.Add(GameSystemArgs::ReusableParticleSystemParam, reusableParticleSystemSettings.Get());
  map.Add(GameSystemArgs::FxSystemParam, fxSystemSettings.Get());
  map.Add(GameSystemArgs::ABTestSystemParam, abTestSystemSettings.Get());
  // The skins and the store come as a pair: the adapter needs both.
  if (skinSystemParameters && storeParameters) {
    skinSystemParameters->settings.Check(engine::Assets::DisplayName(skinSystemParameters.path));
    storeParameters->settings.Check(engine::Assets::DisplayName(storeParameters.path));
    Game::Gameplay::Systems::SkinStoreAdapterSystem::CheckSkinsMatchProducts(
        skinSystemParameters->settings, storeParameters->settings, engine::Assets::DisplayName(skinSystemParameters.path));
    // The map receives the settings inside the holders here, not the holders themselves.
    map.Add(GameSystemArgs::SkinSystemParam, skinSystemParameters->GetSettings());
    map.Add(GameSystemArgs::StoreSystemParam, storeParameters->GetSettings());
  }
  if (zoneSystemSettings) map.Add(GameSystemArgs::ZoneSystemParam, zoneSystemSettings.Get());
  if (gravityChangerSystemSettings) map.Add(GameSystemArgs::GravityChangerSystemParam, gravityChangerSystemSettings.Get());
  if (environmentalVisualChangerSystemSettings) {
    map.Add(GameSystemArgs::EnvironmentalVisualChangerSystemParam, environmentalVisualChangerSystemSettings.Get());
  }
  if (dailyLoginRewardSystemSettings) {
    map.Add(GameSystemArgs::DailyLoginRewardSystemParam, dailyLoginRewardSystemSettings.Get());
  }
  // The registry holds the podium's holder itself.
  if (podiumDisplaySystemSettingsHolder) {
    map.Add(GameSystemArgs::StorePodiumParam, podiumDisplaySystemSettingsHolder.Get());
  }
}

void GameInitializer::OnUIInitialized() {
  if (!gameSystems) return;
  try {
    gameSystems->OnUIInitialized();
  } catch (const std::exception& error) {
    // The services are the entries of the support settings' list, named by their type.
    const std::string file = supportSystemParameters.path.empty() ? std::string("SupportSystemParameters")
                                                                  : engine::Assets::DisplayName(supportSystemParameters.path);
    engine::App::Fail("start-up, starting the support services: " + file + ": field 'Record': " + error.what());
  }
}

void GameInitializer::ResetForTests() {
  // Drops the handlers of every subscriber, not just the initializer's own.
  OnUIInitializationFinished.Clear();
  registryCreated = false;
}

}  // namespace vantry::ProjectInitializer::Init
