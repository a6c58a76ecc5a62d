/*
 * Copies one component's ambient, fog and sky values into the frame's environment. Enabled
 * components register in a live set; Apply picks one through Current and hands over to its
 * ApplyTo, or resets the environment to defaults when the set is empty.
 */
#include "engine/render/scene/RenderSettings.h"

#include "engine/core/GameObject.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/scene/LiveSet.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RenderSettings, "engine.render.RenderSettings");

RenderSettings::RenderSettings() : skyMaterial_(std::make_unique<Material>(Shader::Get(ShaderKind::Sky), "Sky")) {}

RenderSettings::~RenderSettings() { LiveSet<RenderSettings>::Remove(live_); }

void RenderSettings::OnEnabled() { LiveSet<RenderSettings>::Add(this, live_); }

void RenderSettings::OnDisabled() { LiveSet<RenderSettings>::Remove(live_); }

RenderSettings* RenderSettings::Current() {
  RenderSettings* first = nullptr;
  for (RenderSettings* s : LiveSet<RenderSettings>::All()) {
    // The lowest instance id wins, whatever order the set is in: with ids 7 and 4 live, 4 is used.
    if (first == nullptr || s->InstanceId() < first->InstanceId()) first = s;
  }
  return first;
}

void RenderSettings::Apply(RenderEnvironment& environment) {
  if (RenderSettings* current = Current()) {
    current->ApplyTo(environment);
  } else {
    environment = RenderEnvironment{};
  }
}

void RenderSettings::ApplyTo(RenderEnvironment& environment) {
  environment.ambientColor = ambientColor;
  environment.fog.enabled = fog;
  environment.fog.mode = fogMode;
  environment.fog.color = fogColor;
  environment.fog.start = fogStart;
  environment.fog.end = fogEnd;
  environment.fog.density = fogDensity;
  skyMaterial_->SetColor(ShaderProperty::TopColor, skyTopColor);
  skyMaterial_->SetColor(ShaderProperty::HorizonColor, skyHorizonColor);
  skyMaterial_->SetColor(ShaderProperty::GroundColor, skyGroundColor);
  // A borrowed pointer: the component keeps ownership, so the environment must not be used after
  // the component is destroyed.
  environment.skybox = sky ? skyMaterial_.get() : nullptr;
}

}  // namespace engine
