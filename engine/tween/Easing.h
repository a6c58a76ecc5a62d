// Standard easing functions (the usual Penner set) by name. Tweens use them; screens may also
// evaluate one directly, for example to ease a count that a routine drives.
#pragma once
#include <optional>
#include <string_view>

namespace engine {

// Every tween eases with DefaultEase (out-quad) unless it is told otherwise.
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease DefaultEase = Ease::OutQuad;

class Easing {
 public:
  // Back eases overshoot by this much (the classic 10% overshoot).
  static constexpr float BackOvershoot = 1.70158f;

  // Eased progress for t in [0, 1]: 0 at t = 0 and 1 at t = 1 for every ease; back and elastic
  // eases leave [0, 1] in between. t outside [0, 1] is clamped.
  static float Evaluate(Ease ease, float t);

  // "Linear", "InSine", "OutQuad", ... as written in the enum; ignores case. None when unknown.
  static std::optional<Ease> FromName(std::string_view name);
  static std::string_view Name(Ease ease);
};

}  // namespace engine
