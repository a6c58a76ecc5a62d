/*
 * Maps progress from 0 to 1 through a chosen easing formula, and converts eases to and from their
 * names. Evaluate clamps its input and settles both end points before it picks a formula, so the
 * helpers see only values strictly inside the range or derived from them. The name table is
 * indexed by the enum's value, which ties its order to the enum's.
 */
#include "engine/tween/Easing.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr float Pi = 3.14159265358979f;

float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The three shapes of one power curve.
float InPow(float t, int p) { return std::pow(t, static_cast<float>(p)); }
// The in shape turned half a circle: 1 - InPow(1 - t).
float OutPow(float t, int p) { return 1.0f - std::pow(1.0f - t, static_cast<float>(p)); }
// Two half-size copies that meet at 0.5. With p = 3, t = 0.25 gives 4 * 0.015625 = 0.0625, and t =
// 0.75 gives 1 - 0.125 / 2 = 0.9375.
float InOutPow(float t, int p) {
  return t < 0.5f ? std::pow(2.0f, static_cast<float>(p - 1)) * std::pow(t, static_cast<float>(p))
                  : 1.0f - std::pow(-2.0f * t + 2.0f, static_cast<float>(p)) / 2.0f;
}

// Must stay in the order of enum Ease, with one entry per value: FromName casts the index to an
// Ease and Name does the reverse.
constexpr std::array<std::string_view, 31> Names = {
    "Linear",    "InSine",     "OutSine",      "InOutSine",  "InQuad",      "OutQuad",
    "InOutQuad", "InCubic",    "OutCubic",     "InOutCubic", "InQuart",     "OutQuart",
    "InOutQuart", "InQuint",   "OutQuint",     "InOutQuint", "InExpo",      "OutExpo",
    "InOutExpo", "InCirc",     "OutCirc",      "InOutCirc",  "InBack",      "OutBack",
    "InOutBack", "InElastic",  "OutElastic",   "InOutElastic", "InBounce",  "OutBounce",
    "InOutBounce"};

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // The end points are exact for every ease, whatever rounding the formulas do.
  if (t == 0.0f) return 0.0f;
  if (t == 1.0f) return 1.0f;
  constexpr float c1 = BackOvershoot;
  // The in-out form uses a larger overshoot constant, since each half is drawn at half height.
  constexpr float c2 = c1 * 1.525f;
  constexpr float c3 = c1 + 1.0f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * Pi / 2.0f);
    case Ease::OutSine: return std::sin(t * Pi / 2.0f);
    case Ease::InOutSine: return -(std::cos(Pi * t) - 1.0f) / 2.0f;
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    // Tends to 2^-10, about 0.001, near t = 0, so the start is exact only because of the early
    // return; OutExpo likewise at t = 1.
    case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      // Passes 1 before settling: at t = 0.5, u is -0.5 and the result is 1 - 0.3377 + 0.4254,
      // about 1.088.
      return 1.0f + c3 * u * u * u + c1 * u * u;
    }
    case Ease::InOutBack: {
      if (t < 0.5f) return (4.0f * t * t * ((c2 + 1.0f) * 2.0f * t - c2)) / 2.0f;
      const float u = 2.0f * t - 2.0f;
      return (u * u * ((c2 + 1.0f) * u + c2) + 2.0f) / 2.0f;
    }
    // Elastic: amplitude 1, period 0.3 (0.45 for in-out), as in the classic formulas.
    case Ease::InElastic:
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * Pi / 3.0f));
    case Ease::OutElastic:
      return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * Pi / 3.0f)) + 1.0f;
    case Ease::InOutElastic: {
      // Both halves share this wave. At t = 0.5 it is sin(-Pi / 2) = -1, which gives 0.5 from
      // either branch, so they join without a jump.
      const float s = std::sin((20.0f * t - 11.125f) * (2.0f * Pi / 4.5f));
      return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                      : (std::pow(2.0f, -20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
    }
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      // The first half plays the bounce backwards at half size and the second plays it forwards;
      // both reach 0.5 in the middle.
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  // Reached only by a value outside the enum, which eases linearly; Name answers "Linear" for it
  // as well.
  return t;
}

std::optional<Ease> Easing::FromName(std::string_view name) {
  // Folds ASCII letters only, so the result does not depend on the locale.
  auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
  for (size_t i = 0; i < Names.size(); ++i) {
    const std::string_view candidate = Names[i];
    // The sizes are compared first because std::equal reads as many characters from name as
    // candidate has.
    if (candidate.size() == name.size() &&
        std::equal(candidate.begin(), candidate.end(), name.begin(), [&](char a, char b) { return lower(a) == lower(b); })) {
      return static_cast<Ease>(i);
    }
  }
  return std::nullopt;
}

std::string_view Easing::Name(Ease ease) {
  const auto i = static_cast<size_t>(ease);
  // A negative value turns into a huge index in the cast, so this one test covers both ends.
  return i < Names.size() ? Names[i] : std::string_view("Linear");
}

}  // namespace engine
