// Several feedback texts that pop in and fade out together; they rest hidden (alpha 0).
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "screens/Feedback/FeedbackText.h"
#include "screens/Feedback/FeedbackTextSettings.h"

namespace vantry::Game::UI {

class PopUpMultiTextFeedbackUI : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("feedbackTexts", &PopUpMultiTextFeedbackUI::feedbackTexts);
    f.Field("settings", &PopUpMultiTextFeedbackUI::settings);
  }

  // Remembers each text's scale; all hidden at once.
  virtual void Initialize();
  // Every animation stopped and every text hidden (scales untouched).
  virtual void PrepareForLevel();
  void HandlePopUpAnimation();

  void OnDestroyed() override;

  std::vector<engine::Ref<engine::Text>> feedbackTexts;
  FeedbackTextSettings settings;

 private:
  std::vector<FeedbackText> texts;
};

}  // namespace vantry::Game::UI
