// A banner over the HUD (the bonus level's): shown with its authored animation, hidden after
// bannerHideDelay, faded out canvasFadeDelay later. A reset cancels what is pending.
#pragma once
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnimationComponent.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace vantry::Game::UI {

class LevelBanner : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("m_Title", &LevelBanner::m_Title);
    f.Field("m_Image", &LevelBanner::m_Image);
    f.Field("bannerHideDelay", &LevelBanner::bannerHideDelay);
    f.Field("canvasFadeDelay", &LevelBanner::canvasFadeDelay);
  }

  void Initialize();
  void Display(const std::string& title, glm::vec4 colour);
  void Display(const std::string& title);
  void Display();
  void Hide();
  void ResetBanner();
  void OnDestroyed() override;

  float bannerHideDelay = 2.0f;
  float canvasFadeDelay = 0.6f;
  bool IsInitialized() const { return isInitialized; }
  float Alpha() const;

 private:
  // A game-scope timer whose expiry reaches this banner while it lives.
  std::string RegisterTimer(float duration, void (LevelBanner::*expired)(const std::string&));
  void HideDelayExpired(const std::string& id);
  void CanvasFadeDelayExpired(const std::string& id);
  void SetAlpha(float alpha);

  engine::Ref<engine::Text> m_Title;
  engine::Ref<engine::Image> m_Image;
  engine::Ref<engine::TweenAnimationComponent> m_Animation;
  engine::Ref<engine::CanvasGroup> m_CanvasGroup;
  engine::Tween hideDelayTween;
  engine::Tween canvasFadeTween;
  bool isInitialized = false;
  std::string hideDelayTimerId;
  std::string canvasFadeTimerId;
};

}  // namespace vantry::Game::UI
