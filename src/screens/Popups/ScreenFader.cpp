/*
 * Fades one image through a single tween, fadeTween, so a new fade or unfade replaces the running
 * one.
 */
#include "screens/Popups/ScreenFader.h"

#include "engine/tween/Tweens.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::ScreenFader, "vantry.Game.UI.ScreenFader");

namespace vantry::Game::UI {

engine::Tween ScreenFader::TweenColor(engine::Image& image, glm::vec4 color, float duration) {
  // Through the Ref the getter and setter notice a destroyed image, where the plain reference
  // would dangle.
  engine::Ref<engine::Image> target(&image);
  return engine::Tweens::To<glm::vec4>(
             [target] { return target.Get() != nullptr ? target->color : glm::vec4(0.0f); },
             [target](const glm::vec4& value) {
               if (engine::Image* img = target.Get()) img->color = value;
             },
             color, duration)
      .SetTarget(&image)
      .SetLink([target] { return target.Get() != nullptr; });
}

void ScreenFader::Fade(float duration, glm::vec4 fadeColor) {
  // An unfade still running would otherwise disable the image on completion, under the new fade.
  fadeTween.Kill();
  engine::Image* image = fadeImg.Get();
  if (image == nullptr) return;
  image->SetEnabled(true);
  fadeTween = TweenColor(*image, fadeColor, duration);
}

void ScreenFader::Unfade(float duration, glm::vec4 unfadeColor) {
  fadeTween.Kill();
  engine::Image* image = fadeImg.Get();
  if (image == nullptr) return;
  // Disabled only at the end, as the image has to stay drawn while it lightens.
  fadeTween = TweenColor(*image, unfadeColor, duration).OnComplete([target = fadeImg] {
    if (engine::Image* img = target.Get()) img->SetEnabled(false);
  });
}

}  // namespace vantry::Game::UI
