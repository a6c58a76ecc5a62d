// A camera placement the main camera can show: it follows a target at a world-space offset and,
// with a look-at target, turns to face it; without one its rotation is whatever the game gives
// its Transform. The CameraBrain shows the enabled virtual camera of highest priority.
//
// A target moved by a dynamic Rigidbody is followed where the renderer draws it, between its last
// two fixed steps (Time::StepInterpolation), so the target holds still on screen when frames and
// fixed steps do not line up.
#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class VirtualCamera : public Component {
 public:
  int priority = 10;
  Ref<GameObject> follow;
  Ref<GameObject> lookAt;
  glm::vec3 followOffset{0.0f, 0.0f, -10.0f};
  float fieldOfView = 60.0f;  // vertical, degrees

  template <class F>
  static void Describe(F& f) {
    f.Field("priority", &VirtualCamera::priority);
    f.Field("follow", &VirtualCamera::follow);
    f.Field("lookAt", &VirtualCamera::lookAt);
    f.Field("followOffset", &VirtualCamera::followOffset);
    f.Field("fieldOfView", &VirtualCamera::fieldOfView);
  }

  struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;
  };

  void OnEnabled() override;
  void OnDisabled() override;

  // Moves this object to its follow target plus the offset and turns it to its look-at target
  // (each when set), then returns where it is. The brain calls it in its late frame callback.
  Pose UpdatePose();
  // Where target is drawn this frame: between its body's last two steps for a dynamic body, else
  // its transform's position.
  static glm::vec3 DrawnPosition(const GameObject& target);

  // Enabled virtual cameras, in the order they were enabled.
  static const std::vector<VirtualCamera*>& Live();
  // When this one was last enabled (later wins a tie of priorities).
  unsigned long long ActivationOrder() const { return activation_; }

  static void ResetForTests();

 private:
  unsigned long long activation_ = 0;
};

}  // namespace engine
