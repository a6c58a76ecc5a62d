// An authored animation as content: assets/clips/<Name>.json holds curves, each driving the
// local position and/or rotation of one object found by path under the animator's object.
// Keys are [time, x, y, z] (rotation keys in Euler degrees, as scene files give them), in rising
// time; between keys the values follow a Catmull-Rom spline, so motion has no corners. Read
// through AssetRef<AnimationClip> (an animator state's "clip").
//
//   { "length": 1.6, "loop": true,
//     "curves": [{"path": "Model/Rig/Hips/UpperLegL", "rotation": [[0, 8, 0, 0], [0.8, -8, 0, 0], [1.6, 8, 0, 0]]}] }
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class AnimationClip {
 public:
  struct Curve {
    std::string path;                 // below the animator's object ("Model/Rig/Hips")
    std::vector<glm::vec4> position;  // [time, x, y, z] local position keys
    std::vector<glm::vec4> rotation;  // [time, x, y, z] local Euler keys in degrees
    template <class F>
    static void Describe(F& f) {
      f.Field("path", &Curve::path);
      f.Field("position", &Curve::position);
      f.Field("rotation", &Curve::rotation);
    }
  };

  float length = 1.0f;  // seconds
  bool loop = true;     // wraps at length; otherwise holds the last pose
  std::vector<Curve> curves;

  template <class F>
  static void Describe(F& f) {
    f.Field("length", &AnimationClip::length);
    f.Field("loop", &AnimationClip::loop);
    f.Field("curves", &AnimationClip::curves);
  }

  // The first fault in the clip ("curves[2].rotation: keys out of time order"), or empty.
  std::string Problem() const;

  // The clip's time for a state time: wrapped into [0, length) when looping, clamped otherwise.
  float ClipTime(float stateTime) const;
  // A curve's values at clip time t (nullopt where the curve has no keys of that kind).
  static std::optional<glm::vec3> SamplePosition(const Curve& curve, float t);
  static std::optional<glm::quat> SampleRotation(const Curve& curve, float t);
  // Catmull-Rom through keys (each [time, x, y, z]) at time t; the ends hold.
  static glm::vec3 SampleKeys(const std::vector<glm::vec4>& keys, float t);
};

}  // namespace engine
