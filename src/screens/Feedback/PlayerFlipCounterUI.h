// The flip counter: "x<n>" for the flips of the current jump, a word for the combo reached (the
// entry with the largest threshold not above the count) and a particle burst at a screen point.
// The texts fade once the rider stops flipping.
#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/render/scene/ParticleSystemComponent.h"
#include "engine/tween/Curve.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/Feedback/FeedbackText.h"

namespace vantry::Game::UI {

class PlayerFlipCounterUI : public engine::Component {
 public:
  static constexpr const char* kVfxTag = "FlipCounterVfx";

  struct WordFeedback {
    std::string wordFeedback;
    int minComboCount = 0;
    template <class F>
    static void Describe(F& f) {
      f.Field("wordFeedback", &WordFeedback::wordFeedback);
      f.Field("minComboCount", &WordFeedback::minComboCount);
    }
  };
  struct Settings {
    engine::Curve textPopInAnimation = engine::Curve::Linear();
    float textPopInAnimDuration = 0.35f;
    float textFadeTime = 1.5f;
    std::vector<WordFeedback> wordFeedbacks;
    float flipCounterVfxDistanceFromCamera = 20.0f;
    template <class F>
    static void Describe(F& f) {
      f.Field("textPopInAnimation", &Settings::textPopInAnimation);
      f.Field("textPopInAnimDuration", &Settings::textPopInAnimDuration);
      f.Field("textFadeTime", &Settings::textFadeTime);
      f.Field("wordFeedbacks", &Settings::wordFeedbacks);
      f.Field("flipCounterVfxDistanceFromCamera", &Settings::flipCounterVfxDistanceFromCamera);
    }
  };

  template <class F>
  static void Describe(F& f) {
    f.Field("flipCountTxt", &PlayerFlipCounterUI::flipCountTxt);
    f.Field("wordFeedbackTxt", &PlayerFlipCounterUI::wordFeedbackTxt);
    f.Field("flipCountVfxPos", &PlayerFlipCounterUI::flipCountVfxPos);
    f.Field("settings", &PlayerFlipCounterUI::settings);
  }

  // Takes the main camera and the burst tagged "FlipCounterVfx" (placed at the screen point),
  // orders the words by threshold and listens to the flip count.
  void Initialize();
  // Both texts emptied and shown.
  void PrepareForLevel();
  // Keeps the burst where it belongs on screen while the camera widens.
  void OnFrame() override;
  void UpdateCounter(int flipCount);
  void OnPlayerStoppedFlipping();
  void OnDestroyed() override;

  // The index of the entry with the largest threshold not above the count in a list ordered by
  // threshold; -1 below the first.
  static int WordFeedbackIndex(const std::vector<WordFeedback>& ordered, int flipCount);

  engine::Ref<engine::Text> flipCountTxt;
  engine::Ref<engine::Text> wordFeedbackTxt;
  engine::Ref<engine::RectTransform> flipCountVfxPos;
  Settings settings;

  const std::vector<WordFeedback>& WordFeedbacksOrdered() const { return wordFeedbacksOrdered; }

 private:
  void FadeOut();

  engine::Ref<engine::CameraComponent> mainCam;
  FeedbackText flipCount;
  FeedbackText word;
  std::vector<WordFeedback> wordFeedbacksOrdered;
  int prevWordFeedbackIdx = 0;
  engine::Ref<engine::GameObject> flipCounterVfxObject;  // its transform is the burst's
  engine::Ref<engine::ParticleSystemComponent> flipCounterVfx;
  float initCameraFov = 60.0f;
  glm::vec3 flipCounterVfxInitLocalPos{0.0f};
  glm::vec3 flipCounterVfxInitLocalScale{1.0f};
  bool isInitialized = false;
};

}  // namespace vantry::Game::UI
