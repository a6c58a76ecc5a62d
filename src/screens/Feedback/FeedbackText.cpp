/*
 * Runs a pop-in and a fade on one bound text, each held in its own tween so that either can be
 * stopped or restarted alone. Bind comes first, since PopIn grows the text back to the scale read
 * there. With no live text the calls change nothing on screen, and PopIn and FadeOut return the
 * tween they have just killed.
 */
#include "screens/Feedback/FeedbackText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace vantry::Game::UI {

void FeedbackText::Bind(engine::Text* bound) {
  // Call this while the text is at its resting scale: the scale read here is the end point of each
  // later PopIn.
  text.Reset(bound);
  if (bound != nullptr) originalScale = bound->GetTransform().LocalScale();
}

void FeedbackText::SetAlpha(float alpha) {
  if (engine::Text* t = text.Get()) t->SetAlpha(alpha);
}

void FeedbackText::SetScaleZero() {
  if (engine::Text* t = text.Get()) t->GetTransform().SetLocalScale(glm::vec3(0.0f));
}

engine::Tween& FeedbackText::PopIn(const engine::Curve& curve, float duration) {
  popInTween.Kill();
  if (engine::Text* t = text.Get()) {
    t->GetTransform().SetLocalScale(glm::vec3(0.0f));
    popInTween = engine::TransformTweens::ScaleTo(t->GetTransform(), originalScale, duration);
    // A curve without keys leaves the tween's own default easing in place.
    if (curve.KeyCount() > 0) popInTween.SetEase(curve);
  }
  return popInTween;
}

engine::Tween& FeedbackText::FadeOut(float duration) {
  fadeTween.Kill();
  if (engine::Text* t = text.Get()) {
    // The callbacks hold this reference, not the FeedbackText, so they can find the text gone and
    // skip the write.
    engine::Ref<engine::Text> target(t);
    fadeTween = engine::Tweens::FadeTo(
                    [target] { return target.Get() != nullptr ? target->color : glm::vec4(0.0f); },
                    [target](const glm::vec4& c) {
                      if (engine::Text* x = target.Get()) x->color = c;
                    },
                    0.0f, duration)
                    .SetTarget(t)
                    .SetLink([target] { return target.Get() != nullptr; });
  }
  return fadeTween;
}

}  // namespace vantry::Game::UI
