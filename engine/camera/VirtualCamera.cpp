/*
 * Keeps a static list of the enabled virtual cameras and places a camera when asked. OnEnabled and
 * OnDisabled maintain the list and hand out rising activation numbers; CameraBrain reads both to
 * choose a camera, then calls UpdatePose on that one.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>

#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(VirtualCamera, "engine.camera.VirtualCamera");

namespace {
struct Registry {
  std::vector<VirtualCamera*> live;
  unsigned long long next = 1;
};
Registry& R() {
  static Registry r;
  return r;
}
[[maybe_unused]] const bool g_reset = [] {
  AddEngineReset([] { VirtualCamera::ResetForTests(); });
  return true;
}();
}  // namespace

void VirtualCamera::OnEnabled() {
  // Enabling again draws a new number, so the camera counts as the latest in a tie; 0 stays with
  // one never enabled.
  activation_ = R().next++;
  R().live.push_back(this);
}

void VirtualCamera::OnDisabled() {
  auto& live = R().live;
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

const std::vector<VirtualCamera*>& VirtualCamera::Live() { return R().live; }

void VirtualCamera::ResetForTests() { R() = Registry{}; }

glm::vec3 VirtualCamera::DrawnPosition(const GameObject& target) {
  const Rigidbody* body = target.GetComponent<Rigidbody>();
  if (body != nullptr && body->IsActiveAndEnabled() && !body->IsKinematic()) {
    return body->InterpolatedPosition(Time::StepInterpolation());
  }
  return target.GetTransform().Position();
}

VirtualCamera::Pose VirtualCamera::UpdatePose() {
  Transform& t = GetTransform();
  // Moved before turning, because the direction to the look-at target depends on the new position.
  if (GameObject* target = follow.Get()) t.SetPosition(DrawnPosition(*target) + followOffset);
  if (GameObject* target = lookAt.Get()) t.LookAt(target->GetTransform().Position());
  return Pose{t.Position(), t.Rotation(), fieldOfView};
}

}  // namespace engine
