// A feedback text that pops in and fades out each time it plays; it rests hidden (alpha 0).
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "screens/Feedback/FeedbackText.h"
#include "screens/Feedback/FeedbackTextSettings.h"

namespace vantry::Game::UI {

class PopUpSingleTextFeedbackUI : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("feedbackTxt", &PopUpSingleTextFeedbackUI::feedbackTxt);
    f.Field("settings", &PopUpSingleTextFeedbackUI::settings);
  }

  // Remembers the text's scale; hidden at once.
  virtual void Initialize();
  // Both animations stopped, hidden, scale 0.
  virtual void PrepareForLevel() { KillAnimation(); }
  // Shown at once, popped in from scale 0, then faded out.
  void HandlePopUpAnimation();
  void KillAnimation();
  void UpdateText(const std::string& text);

  engine::Text* FeedbackTxt() const { return feedbackTxt.Get(); }
  void OnDestroyed() override { text.KillBoth(); }

  engine::Ref<engine::Text> feedbackTxt;
  FeedbackTextSettings settings;

 private:
  FeedbackText text;
};

}  // namespace vantry::Game::UI
