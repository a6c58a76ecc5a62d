/*
 * Validates authored clips and turns a state's running time into position and rotation values. A
 * caller maps its time through ClipTime, then passes the result to SamplePosition or
 * SampleRotation for each curve, and both of these evaluate the spline in SampleKeys. The sampling
 * relies on rising key times, which Problem checks and the samplers do not.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathHelpers.h"

namespace engine {

std::string AnimationClip::Problem() const {
  // Written as a negated comparison so that a NaN length is rejected too.
  if (!(length > 0.0f)) return "length: must be above 0";
  for (size_t c = 0; c < curves.size(); ++c) {
    const std::string at = "curves[" + std::to_string(c) + "]";
    if (curves[c].path.empty()) return at + ".path: empty";
    for (const auto* keys : {&curves[c].position, &curves[c].rotation}) {
      const char* kind = keys == &curves[c].position ? ".position" : ".rotation";
      for (size_t k = 1; k < keys->size(); ++k)
        if (!((*keys)[k].x > (*keys)[k - 1].x)) return at + kind + ": keys out of time order at key " + std::to_string(k);
    }
  }
  return {};
}

float AnimationClip::ClipTime(float stateTime) const {
  if (!(length > 0.0f)) return 0.0f;
  if (!loop) return std::clamp(stateTime, 0.0f, length);
  // fmod keeps the sign of its first argument, so negative times need the shift below: with length
  // 1.6, -0.4 stays -0.4 and becomes 1.2.
  const float t = std::fmod(stateTime, length);
  return t < 0.0f ? t + length : t;
}

glm::vec3 AnimationClip::SampleKeys(const std::vector<glm::vec4>& keys, float t) {
  const auto value = [&](size_t i) { return glm::vec3(keys[i].y, keys[i].z, keys[i].w); };
  if (keys.empty()) return glm::vec3(0.0f);
  if (keys.size() == 1 || t <= keys.front().x) return value(0);
  if (t >= keys.back().x) return value(keys.size() - 1);
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].x <= t) ++i;
  // Within bounds, because t is below the last key's time here and the search stops before that
  // key.
  const size_t j = i + 1;
  const float span = keys[j].x - keys[i].x;
  const float u = span > 0.0f ? (t - keys[i].x) / span : 0.0f;
  // At either end the missing neighbour is replaced by the end key itself.
  const glm::vec3 p0 = value(i == 0 ? 0 : i - 1), p1 = value(i), p2 = value(j),
                  p3 = value(std::min(j + 1, keys.size() - 1));
  const float u2 = u * u, u3 = u2 * u;
  // The curve passes through its keys: u = 0 gives p1 and u = 1 gives p2.
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

std::optional<glm::vec3> AnimationClip::SamplePosition(const Curve& curve, float t) {
  if (curve.position.empty()) return std::nullopt;
  return SampleKeys(curve.position, t);
}

std::optional<glm::quat> AnimationClip::SampleRotation(const Curve& curve, float t) {
  if (curve.rotation.empty()) return std::nullopt;
  // The angles are interpolated as plain numbers before conversion, so keys at 0 and 350 degrees
  // sweep through 175 rather than taking the short way round.
  return Euler(SampleKeys(curve.rotation, t));
}

}  // namespace engine
