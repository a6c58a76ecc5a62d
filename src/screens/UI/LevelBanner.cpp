/*
 * Runs a banner through a chain of timers: Display makes it opaque and starts the hide delay,
 * whose expiry calls Hide; Hide plays the animation backwards and starts the fade delay, whose
 * expiry tweens the alpha to 0. The stored timer ids tell which expiry still counts, and
 * ResetBanner clears them to break the chain.
 */
#include "screens/UI/LevelBanner.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/Utility/Timer/TimerUtility.h"

namespace vantry::Game::UI {

ENGINE_REGISTER_COMPONENT(LevelBanner, "vantry.Game.UI.LevelBanner");

using Commons::Utility::Timer::CountdownScope;
using Commons::Utility::Timer::TimerUtility;

void LevelBanner::Initialize() {
  GetGameObject().SetActive(true);
  // The true argument differs from the plain lookup below; both results may be null, and later
  // uses check for that.
  m_Animation.Reset(GetGameObject().GetComponentInChildren<engine::TweenAnimationComponent>(true));
  m_CanvasGroup.Reset(GetGameObject().GetComponent<engine::CanvasGroup>());
  if (engine::CanvasGroup* group = m_CanvasGroup.Get()) {
    // The group is made passive so the banner takes no input from the UI beneath it, even at full
    // alpha.
    group->interactable = false;
    group->blocksRaycasts = false;
  }
  SetAlpha(0.0f);
  isInitialized = true;
}

void LevelBanner::SetAlpha(float alpha) {
  if (engine::CanvasGroup* group = m_CanvasGroup.Get()) group->alpha = alpha;
}

float LevelBanner::Alpha() const {
  const engine::CanvasGroup* group = m_CanvasGroup.Get();
  return group != nullptr ? group->alpha : 0.0f;
}

void LevelBanner::Display(const std::string& title, glm::vec4 colour) {
  if (engine::Image* image = m_Image.Get()) image->color = colour;
  Display(title);
}

void LevelBanner::Display(const std::string& title) {
  if (engine::Text* text = m_Title.Get()) text->SetText(title);
  Display();
}

void LevelBanner::Display() {
  // Allows a first Display without a prior Initialize; it must come before SetAlpha, which needs
  // the canvas group found there.
  if (!isInitialized) Initialize();
  if (engine::TweenAnimationComponent* animation = m_Animation.Get()) animation->Restart();
  SetAlpha(1.0f);
  hideDelayTimerId = RegisterTimer(bannerHideDelay, &LevelBanner::HideDelayExpired);
}

std::string LevelBanner::RegisterTimer(float duration, void (LevelBanner::*expired)(const std::string&)) {
  return TimerUtility::RequiredInstance().RegisterTimer(
      duration, CountdownScope::Game, [alive = engine::Ref<LevelBanner>(this), expired](const std::string& id) {
        if (LevelBanner* banner = alive.Get()) (banner->*expired)(id);
      });
}

void LevelBanner::HideDelayExpired(const std::string& id) {
  // Two Displays in a row leave two timers running; only the id stored last matches, so the first
  // expiry cannot hide the banner early.
  if (id == hideDelayTimerId) Hide();
}

void LevelBanner::Hide() {
  if (engine::TweenAnimationComponent* animation = m_Animation.Get()) animation->PlayBackwards();
  canvasFadeTween.Kill();
  canvasFadeTimerId = RegisterTimer(canvasFadeDelay, &LevelBanner::CanvasFadeDelayExpired);
}

void LevelBanner::CanvasFadeDelayExpired(const std::string& id) {
  if (id != canvasFadeTimerId) return;
  // Fades from the current alpha, so a partly transparent banner does not jump back to 1.
  canvasFadeTween = engine::Tweens::Float(Alpha(), 0.0f, 1.0f, [this](float alpha) { SetAlpha(alpha); });
  canvasFadeTween.SetLink([alive = engine::Ref<LevelBanner>(this)] { return alive.Get() != nullptr; });
}

void LevelBanner::ResetBanner() {
  if (!isInitialized) {
    Initialize();
    return;
  }
  hideDelayTween.Kill();
  canvasFadeTween.Kill();
  if (engine::TweenAnimationComponent* animation = m_Animation.Get()) animation->Rewind();
  SetAlpha(0.0f);
  // Timers already running are not stopped here; with the ids cleared, their expiry no longer
  // matches and is ignored.
  hideDelayTimerId.clear();
  canvasFadeTimerId.clear();
}

void LevelBanner::OnDestroyed() { canvasFadeTween.Kill(); }

}  // namespace vantry::Game::UI
