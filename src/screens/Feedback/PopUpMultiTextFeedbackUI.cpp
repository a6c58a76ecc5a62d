/*
 * Binds one FeedbackText per listed text in Initialize, then plays the same pop-in and fade on all
 * of them at once. Until Initialize has run the list is empty, so the other calls do nothing.
 */
#include "screens/Feedback/PopUpMultiTextFeedbackUI.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::PopUpMultiTextFeedbackUI, "vantry.Game.UI.PopUpMultiTextFeedbackUI");

namespace vantry::Game::UI {

void PopUpMultiTextFeedbackUI::Initialize() {
  texts.assign(feedbackTexts.size(), FeedbackText{});
  for (std::size_t i = 0; i < feedbackTexts.size(); ++i) {
    texts[i].Bind(feedbackTexts[i].Get());
    texts[i].SetAlpha(0.0f);
  }
}

void PopUpMultiTextFeedbackUI::PrepareForLevel() {
  for (FeedbackText& text : texts) {
    text.KillBoth();
    text.SetAlpha(0.0f);
  }
}

void PopUpMultiTextFeedbackUI::HandlePopUpAnimation() {
  const float fadeTime = settings.textFadeTime;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    FeedbackText& text = texts[i];
    text.KillBoth();
    text.SetAlpha(1.0f);
    text.PopIn(settings.textPopInAnimation, settings.textPopInAnimDuration).OnComplete([this, i, fadeTime] {
      // Looks the text up by index again, because Initialize can refill the vector before the
      // pop-in ends and a captured reference would then dangle.
      if (i < texts.size()) texts[i].FadeOut(fadeTime);
    });
  }
}

void PopUpMultiTextFeedbackUI::OnDestroyed() {
  for (FeedbackText& text : texts) text.KillBoth();
}

}  // namespace vantry::Game::UI
