/*
 * Chooses the virtual camera to show in each late frame and moves this object to its pose,
 * directly or through a blend. Step asks Highest for the winner, records a change in live_, has
 * the winner update its pose and writes output_, which feeds the transform, the CameraComponent
 * and the field of view in ApplyTo. OnEnabled and OnDisabled keep the static list of brains that
 * Main reads.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/scene/CameraComponent.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CameraBrain, "engine.camera.CameraBrain");

namespace {
std::vector<CameraBrain*>& Brains() {
  static std::vector<CameraBrain*> brains;
  return brains;
}
[[maybe_unused]] const bool g_reset = [] {
  AddEngineReset([] { Brains().clear(); });
  return true;
}();

VirtualCamera* Highest() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : VirtualCamera::Live()) {
    if (best == nullptr || v->priority > best->priority ||
        (v->priority == best->priority && v->ActivationOrder() > best->ActivationOrder()))
      best = v;
  }
  return best;
}
}  // namespace

void CameraBrain::OnEnabled() { Brains().push_back(this); }

void CameraBrain::OnDisabled() {
  auto& b = Brains();
  b.erase(std::remove(b.begin(), b.end(), this), b.end());
}

CameraBrain* CameraBrain::Main() { return Brains().empty() ? nullptr : Brains().front(); }

void CameraBrain::OnLateFrame() { Step(Time::DeltaTime()); }

void CameraBrain::Step(float dt) {
  VirtualCamera* best = Highest();
  if (best == nullptr) return;  // nothing to show: the camera stays where it is
  if (best != live_.Get()) {
    // The first camera shown is always a cut, as there is no earlier output to blend from.
    if (hasOutput_ && blendTime > 0.0f) {
      from_ = output_;  // from wherever the camera is, mid-blend included
      blending_ = true;
      blendElapsed_ = 0.0f;
      // Copied so that changing blendTime during a blend does not alter the one under way.
      blendDuration_ = blendTime;
    } else {
      blending_ = false;
    }
    live_.Reset(best);
  }
  // Updated on every step, blending or not, so a blend heads for the camera's current pose.
  const VirtualCamera::Pose target = best->UpdatePose();
  if (blending_) {
    blendElapsed_ += dt;
    const float t = std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f);
    // Smoothstep, flat at both ends: t = 0.25 gives 0.0625 * 2.5, about 0.156.
    const float w = t * t * (3.0f - 2.0f * t);
    output_.position = from_.position + (target.position - from_.position) * w;
    output_.rotation = glm::slerp(from_.rotation, target.rotation, w);
    output_.fieldOfView = from_.fieldOfView + (target.fieldOfView - from_.fieldOfView) * w;
    if (t >= 1.0f) blending_ = false;
  } else {
    output_ = target;
  }
  hasOutput_ = true;
  GetTransform().SetPositionAndRotation(output_.position, output_.rotation);
  if (auto* camera = GetGameObject().GetComponent<CameraComponent>()) camera->fieldOfView = output_.fieldOfView;
}

void CameraBrain::ApplyTo(Camera& camera) const {
  camera.position = GetTransform().Position();
  camera.rotation = GetTransform().Rotation();
  camera.fieldOfView = output_.fieldOfView;
}

}  // namespace engine
