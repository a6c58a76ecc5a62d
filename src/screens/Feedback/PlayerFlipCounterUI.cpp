/*
 * Shows a running flip count with a praise word chosen by combo size, and plays a particle burst
 * at each update. Initialize binds the texts, sorts the words and records the camera and effect
 * baselines that OnFrame scales from. Each count update restarts the number's pop-in, and the end
 * of flipping fades both texts, waiting for that pop-in if it is still running. UpdateCounter
 * undoes the fade on the next flip, and PrepareForLevel does so between levels.
 */
#include "screens/Feedback/PlayerFlipCounterUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Trace.h"
#include "framework/UI/UIEvents/UIEvents.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::PlayerFlipCounterUI, "vantry.Game.UI.PlayerFlipCounterUI");

namespace vantry::Game::UI {

// Needs the list in ascending minComboCount order, since it stops at the first entry above the
// count. With minimums 2, 5 and 10, a count of 7 gives index 1 and a count of 1 gives -1, meaning
// no word. Among equal minimums the last one wins.
int PlayerFlipCounterUI::WordFeedbackIndex(const std::vector<WordFeedback>& ordered, int count) {
  int index = -1;
  for (std::size_t i = 0; i < ordered.size() && ordered[i].minComboCount <= count; ++i) index = static_cast<int>(i);
  return index;
}

void PlayerFlipCounterUI::Initialize() {
  if (engine::CameraComponent* cam = engine::CameraComponent::Main()) {
    mainCam.Reset(cam);
    initCameraFov = cam->fieldOfView;
  }
  if (engine::GameObject* vfx = engine::GameObject::FindWithTag(kVfxTag)) {
    engine::Transform& transform = vfx->GetTransform();
    if (engine::CameraComponent* cam = mainCam.Get(); cam != nullptr && flipCountVfxPos.Get() != nullptr) {
      const glm::vec3 screen = flipCountVfxPos->Position();
      // The marker's x and y are used as screen coordinates, and the setting supplies the depth in
      // front of the camera.
      transform.SetPosition(cam->ScreenToWorldPoint({screen.x, screen.y, settings.flipCounterVfxDistanceFromCamera}));
    }
    flipCounterVfxObject.Reset(vfx);
    // Recorded after the move above, so OnFrame scales from the placed position and not from where
    // the effect stood in the scene.
    flipCounterVfxInitLocalPos = transform.LocalPosition();
    flipCounterVfxInitLocalScale = transform.LocalScale();
    flipCounterVfx.Reset(vfx->GetComponent<engine::ParticleSystemComponent>());
  }
  flipCount.Bind(flipCountTxt.Get());
  word.Bind(wordFeedbackTxt.Get());
  if (engine::Text* t = flipCountTxt.Get()) t->SetText("");
  if (engine::Text* t = wordFeedbackTxt.Get()) t->SetText("");
  wordFeedbacksOrdered = settings.wordFeedbacks;
  // A stable sort keeps words with equal minimums in their settings order, which decides the one
  // WordFeedbackIndex picks.
  std::stable_sort(wordFeedbacksOrdered.begin(), wordFeedbacksOrdered.end(),
                   [](const WordFeedback& a, const WordFeedback& b) { return a.minComboCount < b.minComboCount; });
  if (!isInitialized) {
    UIEvents::OnPlayerJumpFlipCountUpdated.Subscribe<&PlayerFlipCounterUI::UpdateCounter>(this);
    UIEvents::OnPlayerStoppedFlipping.Subscribe<&PlayerFlipCounterUI::OnPlayerStoppedFlipping>(this);
  }
  isInitialized = true;
}

void PlayerFlipCounterUI::OnDestroyed() {
  // Tweens are stopped before the flag is checked, so this happens even if Initialize never ran.
  flipCount.KillBoth();
  word.KillBoth();
  if (!isInitialized) return;
  isInitialized = false;
  UIEvents::OnPlayerJumpFlipCountUpdated.Unsubscribe<&PlayerFlipCounterUI::UpdateCounter>(this);
  UIEvents::OnPlayerStoppedFlipping.Unsubscribe<&PlayerFlipCounterUI::OnPlayerStoppedFlipping>(this);
}

void PlayerFlipCounterUI::PrepareForLevel() {
  if (engine::Text* t = flipCountTxt.Get()) t->SetText("");
  if (engine::Text* t = wordFeedbackTxt.Get()) t->SetText("");
  flipCount.SetAlpha(1.0f);
  word.SetAlpha(1.0f);
}

void PlayerFlipCounterUI::OnFrame() {
  if (!isInitialized) return;
  engine::CameraComponent* cam = mainCam.Get();
  engine::GameObject* vfxObject = flipCounterVfxObject.Get();
  // The field of view test also guards the division below against a zero baseline.
  if (cam == nullptr || vfxObject == nullptr || initCameraFov <= 0.0f) return;
  engine::Transform* vfx = &vfxObject->GetTransform();
  const float r = cam->fieldOfView / initCameraFov;
  if (r <= 1.01f) return;
  // A wider view makes the effect look smaller and nearer the centre, so x, y and scale grow with
  // the ratio to offset it roughly. From 60 to 75 the ratio is 1.25; z keeps its recorded depth.
  // Working from the recorded values keeps the factor from building up frame after frame.
  vfx->SetLocalPosition({r * flipCounterVfxInitLocalPos.x, r * flipCounterVfxInitLocalPos.y, flipCounterVfxInitLocalPos.z});
  vfx->SetLocalScale(r * flipCounterVfxInitLocalScale);
}

void PlayerFlipCounterUI::UpdateCounter(int count) {
  flipCount.KillPopIn();
  // Fades must stop before the alpha is restored, or a running one would write its own alpha over
  // it on its next step.
  flipCount.KillFade();
  word.KillFade();
  flipCount.SetAlpha(1.0f);
  word.SetAlpha(1.0f);
  flipCount.SetScaleZero();
  if (engine::Text* t = flipCountTxt.Get()) t->SetText("x" + std::to_string(count));
  const int index = WordFeedbackIndex(wordFeedbacksOrdered, count);
  const std::string shown = index >= 0 ? wordFeedbacksOrdered[static_cast<std::size_t>(index)].wordFeedback : std::string();
  if (engine::Text* t = wordFeedbackTxt.Get()) t->SetText(shown);
  // The word pops in only when its index changes. With minimums 2, 5 and 10, going from 5 to 6
  // flips replays the number but leaves the word as it is, including a pop-in still under way.
  if (index != prevWordFeedbackIdx) {
    word.PopIn(settings.textPopInAnimation, settings.textPopInAnimDuration);
    prevWordFeedbackIdx = index;
  }
  flipCount.PopIn(settings.textPopInAnimation, settings.textPopInAnimDuration);
  if (engine::ParticleSystemComponent* burst = flipCounterVfx.Get()) burst->Play();
  engine::Trace::Line("feedback", "flips x" + std::to_string(count) + (shown.empty() ? "" : " word " + shown));
}

void PlayerFlipCounterUI::OnPlayerStoppedFlipping() {
  engine::Tween& popIn = flipCount.PopInTween();
  if (popIn.IsActive() && popIn.IsPlaying()) {
    // Fading at once would dim the last number before it reached full size. The callback holds a
    // reference and not a bare pointer, because the component may be gone by the time the pop-in
    // completes.
    popIn.AddOnComplete([alive = engine::Ref<PlayerFlipCounterUI>(this)] {
      if (PlayerFlipCounterUI* counter = alive.Get()) counter->FadeOut();
    });
    return;
  }
  FadeOut();
}

void PlayerFlipCounterUI::FadeOut() {
  flipCount.FadeOut(settings.textFadeTime);
  word.FadeOut(settings.textFadeTime);
}

}  // namespace vantry::Game::UI
