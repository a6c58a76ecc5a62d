// The look of the world around the rails: sky, the main camera's background, the fog and the
// fever tint of the shared scenery materials and of the level-end rails' outline. Applies a look
// at once or cross-fades to it, switches the fog to the look's level-end variant at the level-end
// initiator and fades into and out of the fever variant; the two fades may overlap. Created by the
// registry before ZoneSystem; fades run on game-time timers (scope Game). Main thread only.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "framework/Data/ISystemParameters.h"
#include "gameplay/Environment/EnvironmentVisualSettings.h"
#include "gameplay/Systems/EnvironmentalVisualChangerSystemSettings.h"

namespace engine {
class CameraComponent;
}

namespace vantry::Game::Gameplay::Systems::EnvironmentVisualChanger {

class EnvironmentVisualChangerSystem {
 public:
  // settings must be an EnvironmentalVisualChangerSystemSettings (else FrameworkError, invalid
  // cast); then Initialize.
  static std::unique_ptr<EnvironmentVisualChangerSystem> Create(Commons::Data::ISystemParameters* settings);
  ~EnvironmentVisualChangerSystem();

  // Keeps the settings; subscribes to Scenes.OnMainSceneLoaded, LevelEvents.OnLevelDestroyed,
  // GameplayEvents.OnFeverModeStarted, OnFeverModeFinished and OnPlayerTriggeredLevelEndInitiator.
  void Initialize(EnvironmentalVisualChangerSystemSettings& settings);

  // Applies a look at once (background, fog variant, sky when it differs); a running fade or the
  // fever state is not touched. The look must outlive its use (content assets do).
  void SetEnvironmentVisualSettingsInstant(std::shared_ptr<const EnvironmentVisualSettings> settings);
  // Cross-fades background and fog to a look over duration seconds (the sky switches at once).
  // A duration of 0 or less applies the end of the fade at once.
  void TransitionToNewEnvironmentVisualSettings(std::shared_ptr<const EnvironmentVisualSettings> settings,
                                                float transitionDuration);
  // Every fever material of the look back to its default colour.
  void ResetEnvironmentColorsToDefault(const EnvironmentVisualSettings& settings);
  static void ResetFeverModeMaterialsToDefault(const std::vector<FeverModeMaterialData>& feverModeMaterialDataArray);
  // Cancels both fades where they stand.
  void StopEnvironmentVisualChangeTransition();

  // Event handlers (public for the hubs).
  void OnMainSceneLoaded();
  void OnLevelDestroyed(int levelIndex);
  void OnFeverModeStarted(float feverDuration);
  void OnFeverModeFinished();
  void OnPlayerTriggeredLevelEndInitiator();

  // What the system last wrote (the camera and fog show these when they exist).
  const glm::vec4& CameraBackground() const { return applied.cameraBg; }
  bool FogEnabled() const { return applied.fogEnabled; }
  const glm::vec4& FogColor() const { return applied.fogColor; }
  float FogDensity() const { return applied.fogDensity; }

  const EnvironmentVisualSettings* CurrentSettings() const { return currentSettings.get(); }
  bool IsFeverModeVisualsActive() const { return isFeverModeVisualsActive; }
  bool IsEnvironmentTransitioning() const { return isEnvironmentTransitioning; }
  bool HasPlayerReachedLevelEnd() const { return hasPlayerReachedLevelEnd; }

 private:
  struct Applied {
    glm::vec4 cameraBg{0.0f};
    bool fogEnabled = false;
    glm::vec4 fogColor{0.0f};
    float fogDensity = 0.0f;
  };
  struct FogVariant {
    bool enabled;
    float density;
    glm::vec4 color;
  };

  EnvironmentVisualChangerSystem() = default;
  FogVariant Variant(const FogVisualSettings& fog) const;
  void SetCameraBackground(const glm::vec4& color);
  void SetFog(bool enabled, float density, const glm::vec4& color);
  void SetFogColorAndDensity(const glm::vec4& color, float density);
  void SetFogEnabled(bool enabled);
  void SetOutline(float width);
  void ApplySkybox(const engine::MaterialAsset* previous);
  void SmoothTransitionToEnvironment(std::shared_ptr<const EnvironmentVisualSettings> settings, float duration);
  void CalculateTransitionColors(float t);
  void OnEnvironmentTransitionProgress(float t);
  void OnEnvironmentTransitionCompleted();
  void OnFeverStartProgress(float t);
  void OnFeverEndProgress(float t);
  void SetActiveMaterials(float t, bool towardsFever);
  // Registers a Game-scope timer with a progress callback; duration <= 0 runs both at once.
  std::string RunFade(float duration, std::string* idSlot, void (EnvironmentVisualChangerSystem::*progress)(float),
                      void (EnvironmentVisualChangerSystem::*completed)());
  void OnFeverStartCompleted();
  void OnFeverEndCompleted();

  EnvironmentalVisualChangerSystemSettings* settings = nullptr;
  engine::CameraComponent* mainCam = nullptr;
  std::shared_ptr<const EnvironmentVisualSettings> currentSettings;
  std::shared_ptr<const EnvironmentVisualSettings> prevEnvironmentSettings;
  std::string feverTransitionTimer;
  std::string environmentTransitionTimer;
  bool isFeverModeVisualsActive = false;
  bool isEnvironmentTransitioning = false;
  glm::vec4 camEnvironmentTransitionColor{0.0f};
  glm::vec4 fogEnvironmentTransitionColor{0.0f};
  glm::vec4 feverCamEnvironmentTransitionColor{0.0f};
  glm::vec4 feverFogEnvironmentTransitionColor{0.0f};
  float fogEnvironmentTransitionDensity = 0.0f;
  float feverFogEnvironmentTransitionDensity = 0.0f;
  std::vector<FeverModeMaterialData> activeFeverModeMaterialDataArray;
  bool hasPlayerReachedLevelEnd = false;

  // Start values of the running fever fade.
  glm::vec4 feverStartCameraBg{0.0f};
  glm::vec4 feverStartFogColor{0.0f};
  float feverStartFogDensity = 0.0f;
  FogVisualSettings feverEndTargetFog;

  const engine::MaterialAsset* appliedSkybox = nullptr;
  Applied applied;
  bool subscribed = false;
};

}  // namespace vantry::Game::Gameplay::Systems::EnvironmentVisualChanger
