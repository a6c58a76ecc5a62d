/*
 * Blends a world look into the camera, the fog, the sky and shared materials, driven by direct
 * calls and by five events. Background and fog writes pass through small setters that also record
 * them in applied, and the fever fades take their start values from that record. An environment
 * fade keeps recomputing two blends between the previous and the current look, one normal and one
 * for fever; while both fades overlap, the fever fade reads those blends and does the writing. The
 * level-end flag is read through Variant at each step, so it also redirects running fades. The
 * fever handlers do nothing until a look has been set.
 */
#include "gameplay/Systems/EnvironmentVisualChangerSystem.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/render/scene/RenderSettings.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/Utility/FrameworkError.h"
#include "framework/Utility/Scenes.h"
#include "framework/Utility/Timer/TimerUtility.h"

namespace vantry::Game::Gameplay::Systems::EnvironmentVisualChanger {

ENGINE_REGISTER_TYPE(EnvironmentalVisualChangerSystemSettings,
                     "vantry.Game.Gameplay.Systems.EnvironmentVisualChanger.EnvironmentalVisualChangerSystemSettings");

namespace {

using Commons::Utility::FrameworkError;
using Commons::Utility::Timer::CountdownScope;
using Commons::Utility::Timer::TimerUtility;

template <class T>
T Lerp(const T& a, const T& b, float t) {
  // The clamp keeps a fraction outside 0..1 from overshooting either end: from 0.02 to 0.06, t =
  // 0.25 gives 0.03 and t = 1.2 gives 0.06.
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

std::unique_ptr<EnvironmentVisualChangerSystem> EnvironmentVisualChangerSystem::Create(
    Commons::Data::ISystemParameters* settings) {
  // A null pointer and an object of another type both come out of dynamic_cast as null, so one
  // test covers both and only the message tells them apart.
  auto* typed = dynamic_cast<EnvironmentalVisualChangerSystemSettings*>(settings);
  if (typed == nullptr) {
    throw FrameworkError(FrameworkError::Kind::InvalidCast,
                         settings == nullptr ? "EnvironmentVisualChangerSystem: no settings (id 107)"
                                             : "EnvironmentVisualChangerSystem: the settings (id 107) are not "
                                               "EnvironmentalVisualChangerSystemSettings",
                         "settings");
  }
  // The constructor is private, which std::make_unique could not reach, hence the plain new.
  std::unique_ptr<EnvironmentVisualChangerSystem> system(new EnvironmentVisualChangerSystem());
  system->Initialize(*typed);
  return system;
}

EnvironmentVisualChangerSystem::~EnvironmentVisualChangerSystem() {
  // A system destroyed before Initialize finished has subscribed still false and leaves the hubs
  // alone.
  if (!subscribed) return;
  Commons::Utility::Scenes::OnMainSceneLoaded.Unsubscribe<&EnvironmentVisualChangerSystem::OnMainSceneLoaded>(this);
  Commons::Levels::LevelEvents::OnLevelDestroyed.Unsubscribe<&EnvironmentVisualChangerSystem::OnLevelDestroyed>(this);
  GameplayEvents::OnFeverModeStarted.Unsubscribe<&EnvironmentVisualChangerSystem::OnFeverModeStarted>(this);
  GameplayEvents::OnFeverModeFinished.Unsubscribe<&EnvironmentVisualChangerSystem::OnFeverModeFinished>(this);
  GameplayEvents::OnPlayerTriggeredLevelEndInitiator
      .Unsubscribe<&EnvironmentVisualChangerSystem::OnPlayerTriggeredLevelEndInitiator>(this);
}

void EnvironmentVisualChangerSystem::Initialize(EnvironmentalVisualChangerSystemSettings& systemSettings) {
  // Only the address is kept, so the settings object has to outlive the system; outline widths and
  // the rail material are read from it at each use.
  settings = &systemSettings;
  Commons::Utility::Scenes::OnMainSceneLoaded.Subscribe<&EnvironmentVisualChangerSystem::OnMainSceneLoaded>(this);
  Commons::Levels::LevelEvents::OnLevelDestroyed.Subscribe<&EnvironmentVisualChangerSystem::OnLevelDestroyed>(this);
  GameplayEvents::OnFeverModeStarted.Subscribe<&EnvironmentVisualChangerSystem::OnFeverModeStarted>(this);
  GameplayEvents::OnFeverModeFinished.Subscribe<&EnvironmentVisualChangerSystem::OnFeverModeFinished>(this);
  GameplayEvents::OnPlayerTriggeredLevelEndInitiator
      .Subscribe<&EnvironmentVisualChangerSystem::OnPlayerTriggeredLevelEndInitiator>(this);
  subscribed = true;
}

// ---- outputs ----

EnvironmentVisualChangerSystem::FogVariant EnvironmentVisualChangerSystem::Variant(const FogVisualSettings& fog) const {
  // The single place where the level-end flag selects fog values. Callers ask again at each step
  // instead of caching the answer, so a flag change takes effect on their next step.
  if (hasPlayerReachedLevelEnd) return {fog.fogEnabledLevelEnd, fog.fogDensityLevelEnd, fog.fogColorLevelEnd};
  return {fog.fogEnabledDefault, fog.fogDensityDefault, fog.fogColorDefault};
}

void EnvironmentVisualChangerSystem::SetCameraBackground(const glm::vec4& color) {
  // Recorded even without a camera, because the fever fades start from this value and the public
  // getter reports it.
  applied.cameraBg = color;
  if (mainCam != nullptr) mainCam->backgroundColor = color;
}

void EnvironmentVisualChangerSystem::SetFogColorAndDensity(const glm::vec4& color, float density) {
  applied.fogColor = color;
  applied.fogDensity = density;
  if (engine::RenderSettings* render = engine::RenderSettings::Current()) {
    // Set along with the density on each write, so the density is read by the exponential formula
    // whatever mode was active before.
    render->fogMode = engine::FogMode::Exponential;
    render->fogColor = color;
    render->fogDensity = density;
  }
}

void EnvironmentVisualChangerSystem::SetFogEnabled(bool enabled) {
  applied.fogEnabled = enabled;
  if (engine::RenderSettings* render = engine::RenderSettings::Current()) render->fog = enabled;
}

void EnvironmentVisualChangerSystem::SetFog(bool enabled, float density, const glm::vec4& color) {
  // The switch is separate from colour and density because fades move those two gradually, while
  // on/off can only flip and is left to their completion handlers.
  SetFogEnabled(enabled);
  SetFogColorAndDensity(color, density);
}

void EnvironmentVisualChangerSystem::SetOutline(float width) {
  const auto& rail = settings->levelEndRailMaterialSettings.defaultLevelEndRailMaterial;
  // This writes to the shared material, so the rails drawn with it change together. Without a rail
  // material the call does nothing.
  if (rail) rail->Shared()->SetFloat(engine::ShaderProperty::Outline, width);
}

// Expects currentSettings to hold the new look already, with previous being the sky applied before
// it. A look without a sky material leaves the old sky in place.
void EnvironmentVisualChangerSystem::ApplySkybox(const engine::MaterialAsset* previous) {
  const engine::MaterialAsset* sky = currentSettings ? currentSettings->SkyboxMaterial() : nullptr;
  if (sky == previous || sky == nullptr) return;
  appliedSkybox = sky;
  engine::RenderSettings* render = engine::RenderSettings::Current();
  if (render == nullptr) return;
  // The renderer copies these into its sky material every frame, so ambient follows at once.
  const engine::Material& material = *const_cast<engine::MaterialAsset*>(sky)->Shared();
  render->sky = true;
  render->skyTopColor = material.GetColor(engine::ShaderProperty::TopColor);
  render->skyHorizonColor = material.GetColor(engine::ShaderProperty::HorizonColor);
  render->skyGroundColor = material.GetColor(engine::ShaderProperty::GroundColor);
}

// ---- looks ----

void EnvironmentVisualChangerSystem::SetEnvironmentVisualSettingsInstant(
    std::shared_ptr<const EnvironmentVisualSettings> look) {
  if (!look) return;
  // Taken before the look is replaced, so that ApplySkybox can tell whether the sky differs.
  const engine::MaterialAsset* previousSky = appliedSkybox;
  currentSettings = std::move(look);
  activeFeverModeMaterialDataArray = currentSettings->feverModeVisualSettings.feverModeMaterialDataArray;
  SetCameraBackground(currentSettings->cameraBgColor);
  // After the level-end initiator this picks the level-end fog of the new look, so a look set late
  // in the level does not bring the default fog back.
  const FogVariant fog = Variant(currentSettings->defaultFogVisualSettings);
  SetFog(fog.enabled, fog.density, fog.color);
  ApplySkybox(previousSky);
}

void EnvironmentVisualChangerSystem::TransitionToNewEnvironmentVisualSettings(
    std::shared_ptr<const EnvironmentVisualSettings> look, float transitionDuration) {
  if (!look) return;
  const engine::MaterialAsset* previousSky = appliedSkybox;
  SmoothTransitionToEnvironment(std::move(look), transitionDuration);
  ApplySkybox(previousSky);
}

void EnvironmentVisualChangerSystem::SmoothTransitionToEnvironment(std::shared_ptr<const EnvironmentVisualSettings> look,
                                                                   float duration) {
  // The fade's start is a clone of the look being left. With no look yet, the new one is cloned
  // instead, so both ends are equal and the fade shows the new values from its first step.
  prevEnvironmentSettings = currentSettings ? std::shared_ptr<const EnvironmentVisualSettings>(currentSettings->Clone())
                                            : look->Clone();
  // Until the fade completes, the fever tint belongs to the materials of the look being left; the
  // completion handler hands it over to the new look.
  activeFeverModeMaterialDataArray = prevEnvironmentSettings->feverModeVisualSettings.feverModeMaterialDataArray;
  currentSettings = std::move(look);
  // Has to be set before RunFade: with no duration the completion handler runs inside that call
  // and clears the flag, and setting it afterwards would leave it stuck on.
  isEnvironmentTransitioning = true;
  // Fills the blends for t = 0, so a fever step that comes before the first progress callback
  // finds valid targets instead of stale ones.
  CalculateTransitionColors(0.0f);
  RunFade(duration, &environmentTransitionTimer, &EnvironmentVisualChangerSystem::OnEnvironmentTransitionProgress,
          &EnvironmentVisualChangerSystem::OnEnvironmentTransitionCompleted);
}

void EnvironmentVisualChangerSystem::CalculateTransitionColors(float t) {
  const EnvironmentVisualSettings& p = *prevEnvironmentSettings;
  const EnvironmentVisualSettings& c = *currentSettings;
  camEnvironmentTransitionColor = Lerp(p.cameraBgColor, c.cameraBgColor, t);
  const FogVariant pf = Variant(p.defaultFogVisualSettings);
  const FogVariant cf = Variant(c.defaultFogVisualSettings);
  fogEnvironmentTransitionColor = Lerp(pf.color, cf.color, t);
  fogEnvironmentTransitionDensity = Lerp(pf.density, cf.density, t);
  feverCamEnvironmentTransitionColor =
      Lerp(p.feverModeVisualSettings.cameraBgColorDuringFeverMode, c.feverModeVisualSettings.cameraBgColorDuringFeverMode, t);
  const FogVariant pv = Variant(p.feverModeVisualSettings.feverModeFogVisualSettings);
  const FogVariant cv = Variant(c.feverModeVisualSettings.feverModeFogVisualSettings);
  feverFogEnvironmentTransitionColor = Lerp(pv.color, cv.color, t);
  feverFogEnvironmentTransitionDensity = Lerp(pv.density, cv.density, t);
}

void EnvironmentVisualChangerSystem::OnEnvironmentTransitionProgress(float t) {
  CalculateTransitionColors(t);
  // With fever visuals active only the blends are refreshed; writing here as well would make the
  // two fades fight over background and fog.
  if (isFeverModeVisualsActive) return;
  SetCameraBackground(camEnvironmentTransitionColor);
  SetFogColorAndDensity(fogEnvironmentTransitionColor, fogEnvironmentTransitionDensity);
}

void EnvironmentVisualChangerSystem::OnEnvironmentTransitionCompleted() {
  // The old look's materials are reset before the new look's are tinted. In the reverse order, a
  // material used by both looks would lose its fever colour.
  if (prevEnvironmentSettings) ResetFeverModeMaterialsToDefault(prevEnvironmentSettings->feverModeVisualSettings.feverModeMaterialDataArray);
  activeFeverModeMaterialDataArray = currentSettings->feverModeVisualSettings.feverModeMaterialDataArray;
  // Fever steps skip the materials while an environment fade runs, so the new look's materials get
  // the full fever colour here in one go.
  if (isFeverModeVisualsActive) SetActiveMaterials(1.0f, true);
  SetFogEnabled(Variant(currentSettings->defaultFogVisualSettings).enabled);
  isEnvironmentTransitioning = false;
}

void EnvironmentVisualChangerSystem::ResetEnvironmentColorsToDefault(const EnvironmentVisualSettings& look) {
  ResetFeverModeMaterialsToDefault(look.feverModeVisualSettings.feverModeMaterialDataArray);
}

void EnvironmentVisualChangerSystem::ResetFeverModeMaterialsToDefault(
    const std::vector<FeverModeMaterialData>& feverModeMaterialDataArray) {
  for (const FeverModeMaterialData& data : feverModeMaterialDataArray) {
    // An entry whose material is missing is passed over, and the rest are still reset.
    if (engine::Material* material = data.Material()) material->SetColor(data.materialColorDefault);
  }
}

// t runs from 0 to 1 in both directions and towardsFever only swaps the ends: at t = 0.25 a
// material is a quarter fever-coloured on the way in and three quarters on the way out.
void EnvironmentVisualChangerSystem::SetActiveMaterials(float t, bool towardsFever) {
  for (const FeverModeMaterialData& data : activeFeverModeMaterialDataArray) {
    engine::Material* material = data.Material();
    if (material == nullptr) continue;
    material->SetColor(towardsFever ? Lerp(data.materialColorDefault, data.materialColorDuringFeverMode, t)
                                    : Lerp(data.materialColorDuringFeverMode, data.materialColorDefault, t));
  }
}

// The two state flags and the colours stay as they are; a caller that wants the fades regarded as
// over, like OnLevelDestroyed, clears the flags itself.
void EnvironmentVisualChangerSystem::StopEnvironmentVisualChangeTransition() {
  if (TimerUtility* timers = TimerUtility::Instance()) {
    if (!feverTransitionTimer.empty()) timers->CancelTimer(feverTransitionTimer);
    if (!environmentTransitionTimer.empty()) timers->CancelTimer(environmentTransitionTimer);
  }
  // Cleared even without a timer service, so a late callback no longer matches its slot and is
  // ignored.
  feverTransitionTimer.clear();
  environmentTransitionTimer.clear();
}

// Each slot holds at most one fade: a running one is cancelled first and its completion handler is
// not called. The callbacks keep idSlot after this call returns, so it must point to a member, not
// to a local.
std::string EnvironmentVisualChangerSystem::RunFade(float duration, std::string* idSlot,
                                                    void (EnvironmentVisualChangerSystem::*progress)(float),
                                                    void (EnvironmentVisualChangerSystem::*completed)()) {
  if (TimerUtility* timers = TimerUtility::Instance(); timers != nullptr && !idSlot->empty()) {
    timers->CancelTimer(*idSlot);
  }
  idSlot->clear();
  // No duration: the fade's last step at once (a 0 s timer would report 0/0 as its fraction).
  if (!(duration > 0.0f)) {
    (this->*progress)(1.0f);
    (this->*completed)();
    return {};
  }
  *idSlot = TimerUtility::RequiredInstance().RegisterTimer(
      duration, CountdownScope::Game,
      [this, idSlot, completed](const std::string& id) {
        // A callback from a timer that has since been replaced carries another id and must not
        // complete the newer fade.
        if (id != *idSlot) return;
        // Emptied before the handler runs, so a fade started from within the handler would keep
        // its own id.
        idSlot->clear();
        (this->*completed)();
      },
      [this, idSlot, progress](const std::string& id, float fraction) {
        if (id == *idSlot) (this->*progress)(fraction);
      });
  return *idSlot;
}

// ---- events ----

void EnvironmentVisualChangerSystem::OnMainSceneLoaded() {
  // Fetched again for each loaded main scene, since the cached pointer belongs to the scene's
  // camera.
  mainCam = engine::CameraComponent::Main();
  SetOutline(settings->levelEndRailMaterialSettings.defaultOutlineWidth);
}

void EnvironmentVisualChangerSystem::OnPlayerTriggeredLevelEndInitiator() {
  // Set before the early return, so running fades pick up the level-end fog on their next step
  // even though nothing is written here.
  hasPlayerReachedLevelEnd = true;
  if (isEnvironmentTransitioning || isFeverModeVisualsActive || !currentSettings) return;
  const FogVariant fog = Variant(currentSettings->defaultFogVisualSettings);
  SetFog(fog.enabled, fog.density, fog.color);
}

void EnvironmentVisualChangerSystem::OnFeverModeStarted(float /*feverDuration*/) {
  if (!currentSettings) return;
  // The fade starts from the last written values, not from the look's defaults, so it does not
  // jump when fever begins in the middle of another fade.
  feverStartCameraBg = applied.cameraBg;
  feverStartFogColor = applied.fogColor;
  feverStartFogDensity = applied.fogDensity;
  isFeverModeVisualsActive = true;
  SetOutline(settings->levelEndRailMaterialSettings.feverOutlineWidth);
  // Both fever directions share one slot. Starting fever during the fade-out cancels that fade, so
  // its completion handler cannot switch the active flag off under the new fever.
  RunFade(currentSettings->feverModeVisualSettings.feverModeColorTransitionDuration, &feverTransitionTimer,
          &EnvironmentVisualChangerSystem::OnFeverStartProgress, &EnvironmentVisualChangerSystem::OnFeverStartCompleted);
}

void EnvironmentVisualChangerSystem::OnFeverStartProgress(float t) {
  if (isEnvironmentTransitioning) {
    // The target itself moves here, because the environment fade keeps updating the fever blend.
    // Materials wait for that fade's completion.
    SetCameraBackground(Lerp(feverStartCameraBg, feverCamEnvironmentTransitionColor, t));
    SetFogColorAndDensity(Lerp(feverStartFogColor, feverFogEnvironmentTransitionColor, t),
                          Lerp(feverStartFogDensity, feverFogEnvironmentTransitionDensity, t));
    return;
  }
  SetActiveMaterials(t, true);
  const FeverModeVisualSettings& fever = currentSettings->feverModeVisualSettings;
  SetCameraBackground(Lerp(feverStartCameraBg, fever.cameraBgColorDuringFeverMode, t));
  const FogVariant fog = Variant(fever.feverModeFogVisualSettings);
  SetFogColorAndDensity(Lerp(feverStartFogColor, fog.color, t), Lerp(feverStartFogDensity, fog.density, t));
}

void EnvironmentVisualChangerSystem::OnFeverStartCompleted() {
  SetFogEnabled(currentSettings->feverModeVisualSettings.feverModeFogVisualSettings.fogEnabledDefault);
}

void EnvironmentVisualChangerSystem::OnFeverModeFinished() {
  if (!currentSettings) return;
  // A copy, so the fog this fade heads for stays the same even if another look is set before it
  // ends. The background target is read from the current look at each step.
  feverEndTargetFog = currentSettings->defaultFogVisualSettings;
  feverStartCameraBg = applied.cameraBg;
  feverStartFogColor = applied.fogColor;
  feverStartFogDensity = applied.fogDensity;
  SetOutline(settings->levelEndRailMaterialSettings.defaultOutlineWidth);
  // The fever flag stays on until this fade completes, which keeps the environment fade from
  // writing background and fog in the meantime.
  RunFade(currentSettings->feverModeVisualSettings.feverModeColorTransitionDuration, &feverTransitionTimer,
          &EnvironmentVisualChangerSystem::OnFeverEndProgress, &EnvironmentVisualChangerSystem::OnFeverEndCompleted);
}

void EnvironmentVisualChangerSystem::OnFeverEndProgress(float t) {
  if (isEnvironmentTransitioning) {
    // Both ends are live blends here, so the stored start values go unused: with a fever density
    // of 0.06 and a normal one of 0.02, t = 0.5 gives 0.04.
    SetCameraBackground(Lerp(feverCamEnvironmentTransitionColor, camEnvironmentTransitionColor, t));
    SetFogColorAndDensity(Lerp(feverFogEnvironmentTransitionColor, fogEnvironmentTransitionColor, t),
                          Lerp(feverFogEnvironmentTransitionDensity, fogEnvironmentTransitionDensity, t));
    return;
  }
  SetActiveMaterials(t, false);
  SetCameraBackground(Lerp(feverStartCameraBg, currentSettings->cameraBgColor, t));
  const FogVariant fog = Variant(feverEndTargetFog);
  SetFogColorAndDensity(Lerp(feverStartFogColor, fog.color, t), Lerp(feverStartFogDensity, fog.density, t));
}

void EnvironmentVisualChangerSystem::OnFeverEndCompleted() {
  SetFogEnabled(feverEndTargetFog.fogEnabledDefault);
  isFeverModeVisualsActive = false;
}

void EnvironmentVisualChangerSystem::OnLevelDestroyed(int /*levelIndex*/) {
  hasPlayerReachedLevelEnd = false;
  // The timers go first, so no later step can write over the values restored below.
  StopEnvironmentVisualChangeTransition();
  isFeverModeVisualsActive = false;
  isEnvironmentTransitioning = false;
  // Has to come before the list is cleared, as it names the materials that may still be tinted.
  // Once it is empty, fever tints no materials until a look is applied again.
  ResetFeverModeMaterialsToDefault(activeFeverModeMaterialDataArray);
  prevEnvironmentSettings.reset();
  activeFeverModeMaterialDataArray.clear();
  if (currentSettings) {
    SetCameraBackground(currentSettings->cameraBgColor);
    SetFogColorAndDensity(currentSettings->defaultFogVisualSettings.fogColorDefault, applied.fogDensity);
  }
  SetOutline(settings->levelEndRailMaterialSettings.defaultOutlineWidth);
}

}  // namespace vantry::Game::Gameplay::Systems::EnvironmentVisualChanger
