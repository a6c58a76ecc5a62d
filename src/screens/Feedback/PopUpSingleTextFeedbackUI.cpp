/*
 * Drives one text that Initialize must bind first: each play shows it, pops it in and chains the
 * fade to the end of the pop-in.
 */
#include "screens/Feedback/PopUpSingleTextFeedbackUI.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::PopUpSingleTextFeedbackUI, "vantry.Game.UI.PopUpSingleTextFeedbackUI");

namespace vantry::Game::UI {

void PopUpSingleTextFeedbackUI::Initialize() {
  text.Bind(feedbackTxt.Get());
  text.SetAlpha(0.0f);
}

void PopUpSingleTextFeedbackUI::KillAnimation() {
  text.KillBoth();
  text.SetAlpha(0.0f);
  text.SetScaleZero();
}

void PopUpSingleTextFeedbackUI::HandlePopUpAnimation() {
  // Stops an earlier play, whose completion could otherwise start a fade in the middle of this
  // one.
  text.KillBoth();
  text.SetAlpha(1.0f);
  const float fadeTime = settings.textFadeTime;
  text.PopIn(settings.textPopInAnimation, settings.textPopInAnimDuration).OnComplete([this, fadeTime] {
    text.FadeOut(fadeTime);
  });
}

void PopUpSingleTextFeedbackUI::UpdateText(const std::string& value) {
  if (engine::Text* t = feedbackTxt.Get()) t->SetText(value);
}

}  // namespace vantry::Game::UI
