// The scene's directional light: it shines along its object's forward (+z) axis with a colour
// and intensity. The scene renderer uses the first live one (by creation); none means no
// direct light, only ambient.
#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/DirectionalLight.h"

namespace engine {

class DirectionalLightComponent : public Component {
 public:
  glm::vec3 color{1.0f, 0.96f, 0.84f};
  float intensity = 1.0f;

  template <class F>
  static void Describe(F& f) {
    f.Field("color", &DirectionalLightComponent::color);
    f.Field("intensity", &DirectionalLightComponent::intensity);
  }

  ~DirectionalLightComponent() override;
  void OnEnabled() override;
  void OnDisabled() override;

  // The light the scene is drawn with this frame (a disabled light when there is none).
  static DirectionalLight Current();
  DirectionalLight Light() const;

 private:
  int32_t live_ = -1;
};

}  // namespace engine
