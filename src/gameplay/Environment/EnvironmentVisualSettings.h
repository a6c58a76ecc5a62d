// One look of the world around the rails: sky, camera background, fog (while the level runs and
// from the level end on) and the fever variant with the shared scenery materials it tints. Read
// from assets/settings/Environment/<Name>.json; one per zone and one per bonus-level height band.
#pragma once
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/assets/Assets.h"
#include "engine/render/scene/MaterialAsset.h"

namespace vantry::Game::Gameplay::Systems::EnvironmentVisualChanger {

// Holds two fog states side by side, one for the running level and one from the level end on. The
// type is used for both the normal and the fever look, so one environment carries four fog states.
class FogVisualSettings {
 public:
  bool fogEnabledDefault = true;
  // The level-end default has the same density and switch, so with untouched defaults only the
  // colour changes at the level end.
  float fogDensityDefault = 0.0012f;
  // Channels are 8-bit values scaled to 0..1: 31 / 255 is about 0.12 and 224 / 255 about 0.88. The
  // default equals cameraBgColor, so fogged scenery blends into the background; change the two
  // together to keep that.
  glm::vec4 fogColorDefault{31.0f / 255.0f, 224.0f / 255.0f, 1.0f, 1.0f};
  bool fogEnabledLevelEnd = true;
  float fogDensityLevelEnd = 0.0012f;
  // The .0f matters: 79 / 255 in integers would be 0. Here it gives about 0.31, and 135 / 255
  // about 0.53.
  glm::vec4 fogColorLevelEnd{79.0f / 255.0f, 0.0f, 135.0f / 255.0f, 1.0f};

  bool FogEnabledDefault() const { return fogEnabledDefault; }
  float FogDensityDefault() const { return fogDensityDefault; }
  const glm::vec4& FogColorDefault() const { return fogColorDefault; }
  bool FogEnabledLevelEnd() const { return fogEnabledLevelEnd; }
  float FogDensityLevelEnd() const { return fogDensityLevelEnd; }
  const glm::vec4& FogColorLevelEnd() const { return fogColorLevelEnd; }

  // The strings are the keys under which a visitor finds the fields, so renaming one means
  // renaming it in the settings assets as well.
  template <class F>
  static void Describe(F& f) {
    f.Field("fogEnabledDefault", &FogVisualSettings::fogEnabledDefault);
    f.Field("fogDensityDefault", &FogVisualSettings::fogDensityDefault);
    f.Field("fogColorDefault", &FogVisualSettings::fogColorDefault);
    f.Field("fogEnabledLevelEnd", &FogVisualSettings::fogEnabledLevelEnd);
    f.Field("fogDensityLevelEnd", &FogVisualSettings::fogDensityLevelEnd);
    f.Field("fogColorLevelEnd", &FogVisualSettings::fogColorLevelEnd);
  }
};

// A shared scenery material and its main colour outside and during fever mode.
class FeverModeMaterialData {
 public:
  // The material is shared, so a colour written to it shows on everything that uses it, and the
  // default colour has to be written back when fever ends.
  engine::AssetRef<engine::MaterialAsset> material;
  // Both colours start white, so an entry that sets neither looks the same in and out of fever.
  glm::vec4 materialColorDefault{1.0f};
  glm::vec4 materialColorDuringFeverMode{1.0f};

  // The shared material, or nullptr when the entry names none.
  engine::Material* Material() const { return material ? material->Shared().get() : nullptr; }
  const glm::vec4& MaterialColorDefault() const { return materialColorDefault; }
  const glm::vec4& MaterialColorDuringFeverMode() const { return materialColorDuringFeverMode; }

  template <class F>
  static void Describe(F& f) {
    f.Field("material", &FeverModeMaterialData::material);
    f.Field("materialColorDefault", &FeverModeMaterialData::materialColorDefault);
    f.Field("materialColorDuringFeverMode", &FeverModeMaterialData::materialColorDuringFeverMode);
  }
};

// What changes while fever mode runs: scenery tints, camera background and fog, with one duration
// for the colour transition. It only holds values; applying and undoing them is left to its user.
class FeverModeVisualSettings {
 public:
  // Empty by default, in which case no scenery material is tinted.
  std::vector<FeverModeMaterialData> feverModeMaterialDataArray;
  glm::vec4 cameraBgColorDuringFeverMode{1.0f};
  // A full fog record with its own level-end half. Left untouched it equals the defaults of the
  // normal fog, so fever then brings no fog change to a look that also keeps those.
  FogVisualSettings feverModeFogVisualSettings;
  // Stored without a range check, so code that divides by it has to allow for 0.
  float feverModeColorTransitionDuration = 1.0f;

  const std::vector<FeverModeMaterialData>& FeverModeMaterialDataArray() const { return feverModeMaterialDataArray; }
  const glm::vec4& CameraBgColorDuringFeverMode() const { return cameraBgColorDuringFeverMode; }
  const FogVisualSettings& FeverModeFogVisualSettings() const { return feverModeFogVisualSettings; }
  float FeverModeColorTransitionDuration() const { return feverModeColorTransitionDuration; }

  template <class F>
  static void Describe(F& f) {
    f.Field("feverModeMaterialDataArray", &FeverModeVisualSettings::feverModeMaterialDataArray);
    f.Field("cameraBgColorDuringFeverMode", &FeverModeVisualSettings::cameraBgColorDuringFeverMode);
    f.Field("feverModeFogVisualSettings", &FeverModeVisualSettings::feverModeFogVisualSettings);
    f.Field("feverModeColorTransitionDuration", &FeverModeVisualSettings::feverModeColorTransitionDuration);
  }
};

// Groups the normal look with its fever counterpart, so that switching environments replaces both
// at once and fever never mixes values of two looks.
class EnvironmentVisualSettings {
 public:
  // A sky material ("Palomir/Sky": _TopColor, _HorizonColor, _GroundColor); none keeps the sky.
  engine::AssetRef<engine::MaterialAsset> skyboxMaterial;
  glm::vec4 cameraBgColor{31.0f / 255.0f, 224.0f / 255.0f, 1.0f, 1.0f};
  FogVisualSettings defaultFogVisualSettings;
  FeverModeVisualSettings feverModeVisualSettings;

  // Needs spelling out, because the constructor below suppresses the implicit one and a record
  // filled field by field starts empty.
  EnvironmentVisualSettings() = default;
  // The arguments are taken by value and the larger ones moved into place, so a caller can pass
  // either copies or temporaries.
  EnvironmentVisualSettings(engine::AssetRef<engine::MaterialAsset> skybox, glm::vec4 cameraBg, FogVisualSettings fog,
                            FeverModeVisualSettings fever)
      : skyboxMaterial(std::move(skybox)),
        cameraBgColor(cameraBg),
        defaultFogVisualSettings(std::move(fog)),
        feverModeVisualSettings(std::move(fever)) {}

  // A new record with the same four values; the materials it names stay shared.
  std::shared_ptr<EnvironmentVisualSettings> Clone() const {
    // The arguments are copied, the fever material list included, so editing a colour in the clone
    // leaves the source alone. The asset references still lead to the same materials, so a tint
    // written to one of those shows through both records.
    return std::make_shared<EnvironmentVisualSettings>(skyboxMaterial, cameraBgColor, defaultFogVisualSettings,
                                                       feverModeVisualSettings);
  }

  // Gives read-only access, unlike Material() of a fever entry, whose result can be recoloured.
  const engine::MaterialAsset* SkyboxMaterial() const { return skyboxMaterial.Get(); }
  const glm::vec4& CameraBgColor() const { return cameraBgColor; }
  const FogVisualSettings& DefaultFogVisualSettings() const { return defaultFogVisualSettings; }
  // The Data suffix keeps the method from reusing the name of its return type, which would change
  // what that name means inside the class.
  const FeverModeVisualSettings& FeverModeVisualSettingsData() const { return feverModeVisualSettings; }

  template <class F>
  static void Describe(F& f) {
    f.Field("skyboxMaterial", &EnvironmentVisualSettings::skyboxMaterial);
    f.Field("cameraBgColor", &EnvironmentVisualSettings::cameraBgColor);
    // The nested records describe their own fields, so a field added to one of them needs no
    // change here.
    f.Field("defaultFogVisualSettings", &EnvironmentVisualSettings::defaultFogVisualSettings);
    f.Field("feverModeVisualSettings", &EnvironmentVisualSettings::feverModeVisualSettings);
  }
};

// The level-end rails' shared material and its outline width outside and during fever mode.
class LevelEndRailMaterialSettings {
 public:
  // Shared by the rails that use it, so one change of outline width reaches them all.
  engine::AssetRef<engine::MaterialAsset> defaultLevelEndRailMaterial;
  // With the defaults the width goes from 0 to 50 when fever starts and must return to 0
  // afterwards.
  float defaultOutlineWidth = 0.0f;
  float feverOutlineWidth = 50.0f;

  template <class F>
  static void Describe(F& f) {
    f.Field("defaultLevelEndRailMaterial", &LevelEndRailMaterialSettings::defaultLevelEndRailMaterial);
    f.Field("defaultOutlineWidth", &LevelEndRailMaterialSettings::defaultOutlineWidth);
    f.Field("feverOutlineWidth", &LevelEndRailMaterialSettings::feverOutlineWidth);
  }
};

}  // namespace vantry::Game::Gameplay::Systems::EnvironmentVisualChanger
