/*
 * Evaluates keyframe curves and reads them from JSON. The constructor sorts the keys by time,
 * which Evaluate's binary search depends on. The reader parses all keys first, then fills in
 * tangents for those given as pairs, and hands the list to the constructor.
 */
#include "engine/tween/Curve.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // Keys with equal times keep their given order, which makes a jump: at exactly that time
  // Evaluate starts from the last of them, unless they are the curve's first keys.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero, so the slope becomes 0.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float Curve::LastKeyTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  // Past these two tests, time lies strictly between the end keys, so the search below finds a key
  // that has one before it.
  if (time >= keys_.back().time) return keys_.back().value;
  // First key strictly after time; the segment is [k0, k1].
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  const float dt = k1.time - k0.time;
  if (dt <= 0.0f) return k1.value;
  // An infinite tangent on either side of the segment makes it a step; the formula below would
  // give infinities or NaN.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  // Tangents are slopes per unit of time, hence the factor dt below. For Linear's default line at
  // 0.25, the terms are 0.140625 + 0.15625 - 0.046875 = 0.25.
  const float s = (time - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

void FieldCodec<Curve>::Read(const Json& v, Curve& out, LoadContext& ctx) {
  if (!v.is_array()) ctx.Fail("expected a list of curve keys");
  std::vector<Keyframe> keys;
  std::vector<bool> polyline;
  for (size_t i = 0; i < v.size(); ++i) {
    const Json& k = v[i];
    ctx.Push("[" + std::to_string(i) + "]");
    Keyframe key;
    if (k.is_array()) {
      if (k.size() != 2 || !k[0].is_number() || !k[1].is_number()) ctx.Fail("expected [time, value]");
      key.time = k[0].get<float>();
      key.value = k[1].get<float>();
      polyline.push_back(true);
    } else if (k.is_object()) {
      for (const auto& [name, value] : k.items()) {
        float* field = name == "time" ? &key.time
                       : name == "value" ? &key.value
                       : name == "inTangent" ? &key.inTangent
                       : name == "outTangent" ? &key.outTangent
                                              : nullptr;
        if (field == nullptr) ctx.Fail("unknown key field '" + name + "'");
        if (!value.is_number()) ctx.Fail("'" + name + "' must be a number");
        *field = value.get<float>();
      }
      polyline.push_back(false);
    } else {
      ctx.Fail("expected a key object or [time, value]");
    }
    // Equal times are allowed, so a file can describe a jump.
    if (!keys.empty() && key.time < keys.back().time) ctx.Fail("keys must be in time order");
    keys.push_back(key);
    ctx.Pop();
  }
  auto slope = [&](size_t a, size_t b) {
    const float dt = keys[b].time - keys[a].time;
    return dt > 0.0f ? (keys[b].value - keys[a].value) / dt : 0.0f;
  };
  // A second pass, because a key's outTangent needs the key after it. Pairs [0,0], [1,2], [3,2]
  // have slopes 2 and 0, so the middle key gets in 2 and out 0. Object keys keep their own
  // tangents, even next to a pair.
  for (size_t i = 0; i < keys.size(); ++i) {
    if (!polyline[i]) continue;
    if (i > 0) keys[i].inTangent = slope(i - 1, i);
    if (i + 1 < keys.size()) keys[i].outTangent = slope(i, i + 1);
    // The end keys have one neighbour, so its slope serves both sides; a lone pair keeps 0 for
    // both.
    if (i == 0 && keys.size() > 1) keys[i].inTangent = keys[i].outTangent;
    if (i + 1 == keys.size() && i > 0) keys[i].outTangent = keys[i].inTangent;
  }
  out = Curve(std::move(keys));
}

}  // namespace engine
