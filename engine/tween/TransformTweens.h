// Tween shortcuts on a game object's transform: world and local position, local scale, world
// and local rotation (as a quaternion or Euler angles). The transform is the tween's target (for
// Tweens::Kill(target) and IsTweening) and the object's Ref is its link: once the object is
// destroyed the tween ends silently and never writes to it.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Tween.h"

namespace engine {

class Transform;

class TransformTweens {
 public:
  static Tween MoveTo(Transform& t, glm::vec3 to, float seconds);
  static Tween LocalMoveTo(Transform& t, glm::vec3 to, float seconds);
  // One axis of the world / local position (axis 0 = x, 1 = y, 2 = z), the others left as they
  // are on each step (so two tweens on different axes combine).
  static Tween MoveAxisTo(Transform& t, int axis, float to, float seconds);
  static Tween LocalMoveAxisTo(Transform& t, int axis, float to, float seconds);
  static Tween ScaleTo(Transform& t, glm::vec3 to, float seconds);
  static Tween ScaleTo(Transform& t, float uniform, float seconds) { return ScaleTo(t, glm::vec3(uniform), seconds); }
  static Tween RotateTo(Transform& t, glm::quat to, float seconds);
  static Tween LocalRotateTo(Transform& t, glm::quat to, float seconds);
  // Euler angles in degrees, each axis the shorter way (within 180 degrees) unless relative.
  static Tween RotateTo(Transform& t, glm::vec3 eulerDegrees, float seconds);
  static Tween LocalRotateTo(Transform& t, glm::vec3 eulerDegrees, float seconds);
  // A punch of the local scale that springs back to where it started.
  static Tween PunchScale(Transform& t, glm::vec3 punch, float seconds, int vibrato = 10, float elasticity = 1.0f);
};

}  // namespace engine
