// Sits on the main camera and shows the enabled virtual camera of highest priority (a tie goes
// to the one enabled last). When that changes, it blends from where the camera was to the new
// one over blendTime seconds of game time (eased in and out), or cuts when blendTime is 0. It
// runs in its late frame callback, after the frame's movement and tweens, and moves its object
// and sets the field of view of the CameraComponent beside it (ApplyTo copies it into a Camera).
#pragma once
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;

class CameraBrain : public Component {
 public:
  float blendTime = 2.0f;

  template <class F>
  static void Describe(F& f) {
    f.Field("blendTime", &CameraBrain::blendTime);
  }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnLateFrame() override;

  // Picks the live camera and moves this object; dt in seconds. The late frame callback calls
  // it with the frame's scaled delta.
  void Step(float dt);

  VirtualCamera* ActiveVirtualCamera() const { return live_.Get(); }
  bool IsBlending() const { return blending_; }
  // What the camera shows now.
  const VirtualCamera::Pose& Output() const { return output_; }
  float FieldOfView() const { return output_.fieldOfView; }
  void ApplyTo(Camera& camera) const;

  // The first enabled brain: the main camera's.
  static CameraBrain* Main();

 private:
  Ref<VirtualCamera> live_;
  VirtualCamera::Pose output_;
  VirtualCamera::Pose from_;
  bool hasOutput_ = false;
  bool blending_ = false;
  float blendElapsed_ = 0.0f;
  float blendDuration_ = 0.0f;
};

}  // namespace engine
