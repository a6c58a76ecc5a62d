// An editor-set curve: keyframes with in and out tangents, evaluated piecewise as cubic Hermite
// segments and held at the end keys outside their range. Tweens ease with one; settings can hold one.
#pragma once
#include <vector>

#include "engine/reflect/Fields.h"

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key
  float outTangent = 0.0f;  // slope leaving the key; an infinite one holds the value (a step)
};

class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<Keyframe> keys);

  // The straight line from (t0, v0) to (t1, v1); the editor's default "linear (0,0)-(1,1)".
  static Curve Linear(float t0 = 0.0f, float v0 = 0.0f, float t1 = 1.0f, float v1 = 1.0f);

  // 0 with no keys, the key's value with one; before the first and after the last key, their values.
  float Evaluate(float time) const;

  const std::vector<Keyframe>& Keys() const { return keys_; }
  int KeyCount() const { return static_cast<int>(keys_.size()); }
  // Time of the last key (0 with no keys).
  float LastKeyTime() const;

 private:
  std::vector<Keyframe> keys_;  // sorted by time (stable for equal times)
};

// In settings files a curve is its list of keys. A key is {"time", "value", "inTangent",
// "outTangent"} (missing tangents are 0), or [time, value]: keys given as pairs get the slopes of
// straight lines to their neighbours, so a list of pairs is a polyline.
template <>
struct FieldCodec<Curve> {
  static void Read(const Json& v, Curve& out, LoadContext& ctx);
};

}  // namespace engine
