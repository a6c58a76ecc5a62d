/*
 * Adds a shrinking sine offset to a start value. Startup stores what the getter returns, and
 * Render passes start plus punch times Offset to the setter, so a Render before Startup would
 * swing around zero.
 */
#include "engine/tween/PunchTween.h"

#include <algorithm>
#include <cmath>

namespace engine {

// 10 swings per second over 0.5 seconds give 5 swings; a negative or tiny vibrato still gives 1.
PunchTween::PunchTween(Getter getter, Setter setter, glm::vec3 punch, float d, int vibrato, float elasticity)
    : TweenCore(d),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      punch_(punch),
      swings_(std::max(1, static_cast<int>(std::lround(static_cast<float>(std::max(vibrato, 0)) * d)))),
      elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

float PunchTween::Offset(float t, int swings, float elasticity) {
  if (t <= 0.0f || t >= 1.0f) return 0.0f;
  swings = std::max(swings, 1);
  const float phase = t * static_cast<float>(swings);
  const int swing = std::min(static_cast<int>(phase), swings - 1);
  const float within = phase - static_cast<float>(swing);
  // Each swing is smaller by the same step: the first reaches the full punch, the last 1/swings.
  const float decay = 1.0f - static_cast<float>(swing) / static_cast<float>(swings);
  const float shape = std::sin(within * 3.14159265358979f);
  return shape * decay * (swing % 2 == 0 ? 1.0f : -elasticity);
}

void PunchTween::Startup() { start_ = getter_(); }

void PunchTween::Render(int loop, float position) {
  const float e = EasedProgress(loop, position);
  if (setter_) setter_(start_ + punch_ * Offset(e, swings_, elasticity_));
}

}  // namespace engine
