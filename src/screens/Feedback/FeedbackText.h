// One feedback text's two animations, as the pop-in texts, the flip counter and the level-end
// boost share them: a scale pop-in back to the text's remembered scale, and an alpha fade.
#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace vantry::Game::UI {

class FeedbackText {
 public:
  // Remembers the text's scale.
  void Bind(engine::Text* text);
  engine::Text* Get() const { return text.Get(); }

  void KillPopIn() { popInTween.Kill(); }
  void KillFade() { fadeTween.Kill(); }
  void KillBoth() {
    KillPopIn();
    KillFade();
  }
  void SetAlpha(float alpha);
  void SetScaleZero();
  // Scale 0 eased back to the remembered scale.
  engine::Tween& PopIn(const engine::Curve& curve, float duration);
  engine::Tween& FadeOut(float duration);
  engine::Tween& PopInTween() { return popInTween; }

 private:
  engine::Ref<engine::Text> text;
  glm::vec3 originalScale{1.0f};
  engine::Tween popInTween;
  engine::Tween fadeTween;
};

}  // namespace vantry::Game::UI
