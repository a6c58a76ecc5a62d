// How a feedback text pops in and fades: the scale eases back in with a curve, then the text fades.
#pragma once
#include "engine/tween/Curve.h"

namespace vantry::Game::UI {

struct FeedbackTextSettings {
  engine::Curve textPopInAnimation = engine::Curve::Linear();
  float textPopInAnimDuration = 0.35f;
  float textFadeTime = 0.35f;

  template <class F>
  static void Describe(F& f) {
    f.Field("textPopInAnimation", &FeedbackTextSettings::textPopInAnimation);
    f.Field("textPopInAnimDuration", &FeedbackTextSettings::textPopInAnimDuration);
    f.Field("textFadeTime", &FeedbackTextSettings::textFadeTime);
  }
};

}  // namespace vantry::Game::UI
