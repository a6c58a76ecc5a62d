// The scene-wide look as a component placed in a scene: ambient light, fog and the gradient sky.
// The scene renderer uses the first live one (by creation); without one the environment keeps
// its defaults (no fog, no sky: cameras clear to their background colour). Game code (the
// environment system) may change the fields and the sky colours at any time.
#pragma once
#include <cstdint>
#include <memory>
#include <span>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/render/Material.h"
#include "engine/render/RenderEnvironment.h"

namespace engine {

inline std::span<const EnumName<FogMode>> EnumNames(FogMode) {
  static const EnumName<FogMode> names[] = {{FogMode::Linear, "Linear"},
                                            {FogMode::Exponential, "Exponential"},
                                            {FogMode::ExponentialSquared, "ExponentialSquared"}};
  return names;
}

class RenderSettings : public Component {
 public:
  glm::vec3 ambientColor{0.4f, 0.42f, 0.48f};
  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogStart = 0.0f;
  float fogEnd = 300.0f;
  float fogDensity = 0.01f;
  bool sky = true;  // false: cameras clear to their background colour
  glm::vec4 skyTopColor{0.1f, 0.35f, 0.85f, 1.0f};
  glm::vec4 skyHorizonColor{0.85f, 0.85f, 0.9f, 1.0f};
  glm::vec4 skyGroundColor{0.3f, 0.3f, 0.3f, 1.0f};

  template <class F>
  static void Describe(F& f) {
    f.Field("ambientColor", &RenderSettings::ambientColor);
    f.Field("fog", &RenderSettings::fog);
    f.Field("fogMode", &RenderSettings::fogMode);
    f.Field("fogColor", &RenderSettings::fogColor);
    f.Field("fogStart", &RenderSettings::fogStart);
    f.Field("fogEnd", &RenderSettings::fogEnd);
    f.Field("fogDensity", &RenderSettings::fogDensity);
    f.Field("sky", &RenderSettings::sky);
    f.Field("skyTopColor", &RenderSettings::skyTopColor);
    f.Field("skyHorizonColor", &RenderSettings::skyHorizonColor);
    f.Field("skyGroundColor", &RenderSettings::skyGroundColor);
  }

  RenderSettings();
  ~RenderSettings() override;
  void OnEnabled() override;
  void OnDisabled() override;

  // The live settings in use, or nullptr.
  static RenderSettings* Current();
  // Writes the current settings (or the defaults) into an environment. The sky material is
  // owned by the settings component and lives as long as it does.
  static void Apply(RenderEnvironment& environment);
  void ApplyTo(RenderEnvironment& environment);

  // The sky material the fields are copied into before each frame (the "Palomir/Sky" shader).
  const Material& SkyMaterial() const { return *skyMaterial_; }

 private:
  std::unique_ptr<Material> skyMaterial_;
  int32_t live_ = -1;
};

}  // namespace engine
