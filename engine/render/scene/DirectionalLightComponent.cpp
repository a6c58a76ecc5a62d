/*
 * Tracks enabled lights in a LiveSet and reduces them to the one light value a frame uses. Current
 * picks a component and copies its rotation and fields through Light, so the caller holds a
 * snapshot, not a pointer into the scene.
 */
#include "engine/render/scene/DirectionalLightComponent.h"

#include "engine/core/GameObject.h"
#include "engine/render/scene/LiveSet.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(DirectionalLightComponent, "engine.render.DirectionalLight");

DirectionalLightComponent::~DirectionalLightComponent() { LiveSet<DirectionalLightComponent>::Remove(live_); }

void DirectionalLightComponent::OnEnabled() { LiveSet<DirectionalLightComponent>::Add(this, live_); }

void DirectionalLightComponent::OnDisabled() { LiveSet<DirectionalLightComponent>::Remove(live_); }

DirectionalLight DirectionalLightComponent::Light() const {
  DirectionalLight light;
  light.rotation = GetTransform().Rotation();
  light.color = color;
  light.intensity = intensity;
  light.enabled = true;
  return light;
}

DirectionalLight DirectionalLightComponent::Current() {
  const DirectionalLightComponent* first = nullptr;
  for (const DirectionalLightComponent* light : LiveSet<DirectionalLightComponent>::All()) {
    // Removal reorders the set, so the front element is no stable choice. With ids 7, 3 and 9, 3
    // wins in any order.
    if (first == nullptr || light->InstanceId() < first->InstanceId()) first = light;
  }
  if (first != nullptr) return first->Light();
  DirectionalLight none;
  none.enabled = false;
  return none;
}

}  // namespace engine
