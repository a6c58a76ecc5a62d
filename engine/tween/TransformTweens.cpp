/*
 * Builds tweens that read and write a Transform through a getter and setter pair, each then passed
 * through Bind. The lambdas hold the Transform by reference and do not keep it alive, so they may
 * run only while its object exists; the link set by Bind carries that condition. World and local
 * variants differ only in the accessors they use.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// The transform as target, its object's liveness as link.
Tween Bind(Tween tween, Transform& t) {
  // The target is only an address used as a key, while the link holds a Ref and asks it anew at
  // each check. A new shortcut must go through here too, or its lambdas could outlive the
  // Transform they refer to.
  return tween.SetTarget(&t).SetLink([object = Ref<GameObject>(&t.Owner())] { return object.Get() != nullptr; });
}

// Out-of-range axes go to the nearest one: -1 becomes 0 and 7 becomes 2. Callers clamp before the
// lambdas capture the axis, so getter and setter index the same valid component.
int ClampAxis(int axis) { return axis < 0 ? 0 : (axis > 2 ? 2 : axis); }

}  // namespace

Tween TransformTweens::MoveTo(Transform& t, glm::vec3 to, float seconds) {
  return Bind(Tweens::To<glm::vec3>([&t] { return t.Position(); }, [&t](const glm::vec3& v) { t.SetPosition(v); }, to,
                                    seconds),
              t);
}

Tween TransformTweens::LocalMoveTo(Transform& t, glm::vec3 to, float seconds) {
  return Bind(Tweens::To<glm::vec3>([&t] { return t.LocalPosition(); },
                                    [&t](const glm::vec3& v) { t.SetLocalPosition(v); }, to, seconds),
              t);
}

Tween TransformTweens::MoveAxisTo(Transform& t, int axis, float to, float seconds) {
  axis = ClampAxis(axis);
  return Bind(Tweens::To<float>([&t, axis] { return t.Position()[axis]; },
                                [&t, axis](const float& v) {
                                  // The whole position is read again at each step, not captured
                                  // once. From (1, 2, 3), an x tween writing 5 gives (5, 2, 3),
                                  // and a y tween writing 7 then gives (5, 7, 3); a captured copy
                                  // would undo the other tween's step.
                                  glm::vec3 p = t.Position();
                                  p[axis] = v;
                                  t.SetPosition(p);
                                },
                                to, seconds),
              t);
}

Tween TransformTweens::LocalMoveAxisTo(Transform& t, int axis, float to, float seconds) {
  axis = ClampAxis(axis);
  return Bind(Tweens::To<float>([&t, axis] { return t.LocalPosition()[axis]; },
                                [&t, axis](const float& v) {
                                  // As in MoveAxisTo, the fresh read keeps what other tweens wrote
                                  // to the other two axes.
                                  glm::vec3 p = t.LocalPosition();
                                  p[axis] = v;
                                  t.SetLocalPosition(p);
                                },
                                to, seconds),
              t);
}

Tween TransformTweens::ScaleTo(Transform& t, glm::vec3 to, float seconds) {
  return Bind(Tweens::To<glm::vec3>([&t] { return t.LocalScale(); }, [&t](const glm::vec3& v) { t.SetLocalScale(v); },
                                    to, seconds),
              t);
}

Tween TransformTweens::RotateTo(Transform& t, glm::quat to, float seconds) {
  return Bind(Tweens::To<glm::quat>([&t] { return t.Rotation(); }, [&t](const glm::quat& q) { t.SetRotation(q); }, to,
                                    seconds),
              t);
}

Tween TransformTweens::LocalRotateTo(Transform& t, glm::quat to, float seconds) {
  return Bind(Tweens::To<glm::quat>([&t] { return t.LocalRotation(); },
                                    [&t](const glm::quat& q) { t.SetLocalRotation(q); }, to, seconds),
              t);
}

// Works on the three angles, where the quaternion overload works on the rotation as a whole, so
// the two can take different paths to the same end. Going from 350 to 10 degrees, an axis turns by
// 20, not by 340.
Tween TransformTweens::RotateTo(Transform& t, glm::vec3 eulerDegrees, float seconds) {
  return Bind(Tweens::EulerTo([&t] { return t.EulerAngles(); }, [&t](const glm::vec3& e) { t.SetEulerAngles(e); },
                              eulerDegrees, seconds, true),
              t);
}

Tween TransformTweens::LocalRotateTo(Transform& t, glm::vec3 eulerDegrees, float seconds) {
  return Bind(Tweens::EulerTo([&t] { return t.LocalEulerAngles(); },
                              [&t](const glm::vec3& e) { t.SetLocalEulerAngles(e); }, eulerDegrees, seconds, true),
              t);
}

// There is no end value: the scale read at startup is the one it settles on. From 1 with a punch
// of 0.2, the first swing peaks at 1.2.
Tween TransformTweens::PunchScale(Transform& t, glm::vec3 punch, float seconds, int vibrato, float elasticity) {
  return Bind(Tweens::Punch([&t] { return t.LocalScale(); }, [&t](const glm::vec3& v) { t.SetLocalScale(v); }, punch,
                            seconds, vibrato, elasticity),
              t);
}

}  // namespace engine
