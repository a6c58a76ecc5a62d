// A tween of one value (float, int, 2/3/4-vector, quaternion) driven through a getter/setter
// pair. The start value is read when the tween starts (after its delay), unless From set it.
#pragma once
#include <cmath>
#include <functional>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/TweenCore.h"

namespace engine {

// How each value type interpolates. e is the eased progress, loop the loop index (used by
// incremental loops, which add one whole change per finished loop).
template <typename T>
struct TweenValue {
  static T Change(const T& from, const T& to) { return to - from; }
  static T Add(const T& a, const T& b) { return a + b; }
  static T At(const T& start, const T& change, float e, int loop, bool incremental) {
    return start + change * (e + (incremental ? static_cast<float>(loop) : 0.0f));
  }
};

// Integers round to the nearest value, halves to even.
template <>
struct TweenValue<int> {
  static int Change(int from, int to) { return to - from; }
  static int Add(int a, int b) { return a + b; }
  static int At(int start, int change, float e, int loop, bool incremental) {
    const double v = static_cast<double>(start) +
                     static_cast<double>(change) * (static_cast<double>(e) + (incremental ? loop : 0));
    return static_cast<int>(std::nearbyint(v));
  }
};

// Rotations take the shorter way; incremental loops run as restart loops.
template <>
struct TweenValue<glm::quat> {
  static glm::quat Change(const glm::quat& from, const glm::quat& to) { return to * glm::inverse(from); }
  static glm::quat Add(const glm::quat& a, const glm::quat& b) { return a * b; }
  static glm::quat At(const glm::quat& start, const glm::quat& change, float e, int, bool) {
    const glm::quat end = change * start;
    return glm::normalize(glm::slerp(start, end, e));
  }
};

template <typename T>
class ValueTween final : public TweenCore {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  ValueTween(Getter getter, Setter setter, T endValue, float duration)
      : TweenCore(duration), getter_(std::move(getter)), setter_(std::move(setter)), endValue_(endValue) {}

  // Euler-angle tweens: turn each axis the shorter way (within 180 degrees).
  bool shortestAngles = false;

  bool ApplyFrom() override {
    if (StartedUp() || fromApplied_) return false;
    const T current = getter_();
    start_ = isRelative ? TweenValue<T>::Add(current, endValue_) : endValue_;
    end_ = current;
    fromApplied_ = true;
    if (setter_) setter_(start_);
    return true;
  }

 protected:
  void Startup() override {
    if (!fromApplied_) {
      start_ = getter_();
      end_ = isRelative ? TweenValue<T>::Add(start_, endValue_) : endValue_;
    }
    change_ = TweenValue<T>::Change(start_, end_);
    if constexpr (std::is_same_v<T, glm::vec3> || std::is_same_v<T, float>) {
      if (shortestAngles) change_ = WrapAngles(change_);
    }
  }

  void Render(int loop, float position) override {
    const T value = TweenValue<T>::At(start_, change_, EasedProgress(loop, position), loop,
                                      loopType == LoopType::Incremental);
    if (setter_) setter_(value);
  }

 private:
  static float WrapAngle(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
  }
  static float WrapAngles(float d) { return WrapAngle(d); }
  static glm::vec3 WrapAngles(const glm::vec3& d) { return {WrapAngle(d.x), WrapAngle(d.y), WrapAngle(d.z)}; }

  Getter getter_;
  Setter setter_;
  T endValue_;
  T start_{};
  T end_{};
  T change_{};
  bool fromApplied_ = false;
};

}  // namespace engine
