// Decor: turns its object about a world axis through its own position while the renderer on its
// object is seen by a camera (from the frame after it became visible), so unseen decor costs
// nothing.
#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {
class MeshRenderer;
}

namespace vantry::Game::Utility {

class MeshRotator : public engine::Component {
 public:
  float rotationSpeed = 120.0f;  // degrees per second
  glm::vec3 rotationAxis{0.0f, 1.0f, 0.0f};

  template <class F>
  static void Describe(F& f) {
    f.Field("rotationSpeed", &MeshRotator::rotationSpeed);
    f.Field("rotationAxis", &MeshRotator::rotationAxis);
  }

  void OnStart() override;
  void OnFrame() override;
  void OnDisabled() override;

  bool IsRotating() const { return rotating; }

 private:
  engine::Transform* xform = nullptr;
  engine::MeshRenderer* meshRenderer = nullptr;
  bool wasVisible = false;
  bool rotating = false;
  bool waitingOneFrame = false;
};

}  // namespace vantry::Game::Utility
