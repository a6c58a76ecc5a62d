// On bonus levels: "GRAVITY LOWERED" or "GRAVITY INCREASED" when the default gravity changes,
// with the gravity label tinted to match. Hidden when bonus levels are switched off.
#pragma once
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "screens/Feedback/PopUpSingleTextFeedbackUI.h"

namespace vantry::Game::UI {

// A four-corner text colour gradient.
struct TextGradient {
  glm::vec4 topLeft{1.0f}, topRight{1.0f}, bottomLeft{1.0f}, bottomRight{1.0f};

  template <class F>
  static void Describe(F& f) {
    f.Field("topLeft", &TextGradient::topLeft);
    f.Field("topRight", &TextGradient::topRight);
    f.Field("bottomLeft", &TextGradient::bottomLeft);
    f.Field("bottomRight", &TextGradient::bottomRight);
  }
  void ApplyTo(engine::Text& text) const;
};

class GravityChangeUI : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("gravityChangeFeedbackUI", &GravityChangeUI::gravityChangeFeedbackUI);
    f.Field("gravityText", &GravityChangeUI::gravityText);
    f.Field("gravityLoweredText", &GravityChangeUI::gravityLoweredText);
    f.Field("gravityIncreasedText", &GravityChangeUI::gravityIncreasedText);
    f.Field("gravityIncreasedGradientColors", &GravityChangeUI::gravityIncreasedGradientColors);
    f.Field("gravityLoweredGradientColors", &GravityChangeUI::gravityLoweredGradientColors);
  }

  void Initialize();
  // Initialises first when needed; hidden with bonus levels off, otherwise shown and prepared.
  void PrepareForLevel();
  void TriggerPopupAnimation();
  void OnDestroyed() override;

  // Lowered when the new gravity is shorter than the previous one; equal counts as increased.
  static bool IsLowered(const glm::vec3& previous, const glm::vec3& next);

  engine::Ref<PopUpSingleTextFeedbackUI> gravityChangeFeedbackUI;
  engine::Ref<engine::Text> gravityText;
  std::string gravityLoweredText = "GRAVITY LOWERED";
  std::string gravityIncreasedText = "GRAVITY INCREASED";
  TextGradient gravityIncreasedGradientColors;
  TextGradient gravityLoweredGradientColors;

 private:
  void OnDefaultGravityUiUpdateRequest(glm::vec3 previous, glm::vec3 next);
  bool isInitialized = false;
};

}  // namespace vantry::Game::UI
