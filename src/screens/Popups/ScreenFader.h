// Darkens the screen behind a pop-up: a full-screen image whose colour tweens to the fade colour
// and back. The image is enabled for a fade and disabled once an unfade has finished.
#pragma once
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace vantry::Game::UI {

class ScreenFader : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("fadeImg", &ScreenFader::fadeImg);
    f.Field("defaultFadeColor", &ScreenFader::defaultFadeColor);
    f.Field("defaultUnfadeColor", &ScreenFader::defaultUnfadeColor);
    f.Field("defaultFadeDuration", &ScreenFader::defaultFadeDuration);
    f.Field("defaultUnfadeDuration", &ScreenFader::defaultUnfadeDuration);
  }

  // Drops the running colour tween (without completing it), enables the image and tweens its
  // colour to fadeColor.
  void Fade(float duration, glm::vec4 fadeColor);
  void FadeDefault() { Fade(defaultFadeDuration, defaultFadeColor); }
  // Drops the running colour tween, tweens the colour to unfadeColor and disables the image when
  // that tween completes.
  void Unfade(float duration, glm::vec4 unfadeColor);
  void UnfadeDefault() { Unfade(defaultUnfadeDuration, defaultUnfadeColor); }

  void OnDestroyed() override { fadeTween.Kill(); }

  engine::Ref<engine::Image> fadeImg;
  glm::vec4 defaultFadeColor{0.0f, 0.0f, 0.0f, 0.8f};
  glm::vec4 defaultUnfadeColor{0.0f, 0.0f, 0.0f, 0.0f};
  float defaultFadeDuration = 1.0f;
  float defaultUnfadeDuration = 1.0f;

 private:
  engine::Tween TweenColor(engine::Image& image, glm::vec4 color, float duration);

  engine::Tween fadeTween;
};

}  // namespace vantry::Game::UI
