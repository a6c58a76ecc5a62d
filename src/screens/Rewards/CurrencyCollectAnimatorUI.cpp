/*
 * Builds a pool of coin images once, then launches them one by one from spawn to target in a
 * routine. Initialize has to run before a fly, because the launch count is capped by the images
 * really created. Each coin's tweens run on beside the routine and hide it on landing;
 * ResetAnimator stops both and readies the pool for the next fly.
 */
#include "screens/Rewards/CurrencyCollectAnimatorUI.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "screens/Results/LevelResultSeams.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::CurrencyCollectAnimatorUI, "vantry.Game.UI.CurrencyCollectAnimatorUI");

namespace vantry::Game::UI {

int CurrencyCollectAnimatorUI::CoinCount(float animationDuration, float delayBtwCurrencySpawn, float currencyMoveDuration,
                                         int poolSize) {
  if (delayBtwCurrencySpawn <= 0.0f) return std::max(poolSize, 0);
  // The last coin must leave early enough to land in time: (1, 0.25, 0.5) gives 0.5 / 0.25 = 2,
  // plus the coin at time 0, so 3 coins leave at 0, 0.25 and 0.5 s.
  const float spawns = (animationDuration - currencyMoveDuration) / delayBtwCurrencySpawn;
  // Floor, not a plain cast, matters when the move outlasts the animation: -0.5 becomes -1 and
  // gives 0 coins, where truncation would give 1.
  const int count = static_cast<int>(std::floor(spawns)) + 1;
  return std::clamp(count, 0, std::max(poolSize, 0));
}

void CurrencyCollectAnimatorUI::Initialize() {
  if (!currencyImages.empty()) return;
  for (int i = 0; i < settings.maxCurrencyCount; ++i) {
    engine::GameObject* image = engine::InstantiateTemplate(currencyImageTemplate, &GetGameObject());
    // A failed instantiation leaves the pool smaller than maxCurrencyCount, so code that walks it
    // uses its real size.
    if (image == nullptr) continue;
    image->SetActive(false);
    currencyImages.emplace_back(image->GetComponent<engine::RectTransform>());
  }
}

void CurrencyCollectAnimatorUI::AnimateCurrencyImages(Callback onCurrencyAnimationEnded, float animationDuration,
                                                      float delayBtwCurrencySpawn, float currencyMoveDuration) {
  // A fly that is cut short here does not reach its callback.
  StopRoutine(animateCurrencyRoutine);
  animateCurrencyRoutine =
      StartRoutine(Animate(std::move(onCurrencyAnimationEnded), animationDuration, delayBtwCurrencySpawn, currencyMoveDuration));
}

engine::Routine CurrencyCollectAnimatorUI::Animate(Callback onCurrencyAnimationEnded, float animationDuration,
                                                   float delayBtwCurrencySpawn, float currencyMoveDuration) {
  const int count = CoinCount(animationDuration, delayBtwCurrencySpawn, currencyMoveDuration, static_cast<int>(currencyImages.size()));
  for (int i = 0; i < count; ++i) {
    engine::RectTransform* image = currencyImages[static_cast<size_t>(i)].Get();
    const engine::RectTransform* from = spawn.Get();
    const engine::RectTransform* to = target.Get();
    // Without an image or an end point the coin is skipped, but its sound and wait still run, so
    // the callback's timing holds.
    if (image != nullptr && from != nullptr && to != nullptr) {
      engine::GameObject& object = image->GetGameObject();
      object.SetActive(true);
      image->SetPosition(from->Position());
      const engine::Ref<engine::RectTransform> handle(image);
      engine::Tweens::To<glm::vec3>([handle] { return handle.Get() ? handle->Position() : glm::vec3(0.0f); },
                                    [handle](const glm::vec3& p) {
                                      if (engine::RectTransform* rect = handle.Get()) rect->SetPosition(p);
                                    },
                                    to->Position(), currencyMoveDuration)
          .SetEase(settings.moveEase)
          .SetTarget(&image->GetTransform())
          .SetLink([handle] { return handle.Get() != nullptr; })
          .OnComplete([handle] {
            if (engine::RectTransform* rect = handle.Get()) rect->GetGameObject().SetActive(false);
          });
      // The coin stays at targetScale after landing; ResetAnimator brings it back to full size.
      engine::TransformTweens::ScaleTo(image->GetTransform(), settings.targetScale, settings.scaleDuration).SetEase(settings.scaleEase);
    }
    LevelResults::InvokeFx(Gameplay::Fx::FxEventTypes::UI_LevelEnd_Coin_Up);
    co_await engine::WaitSeconds{delayBtwCurrencySpawn};
  }
  // Cleared before the callback, so a fly started from it neither stops this routine nor has its
  // own handle wiped afterwards.
  animateCurrencyRoutine = {};
  if (onCurrencyAnimationEnded) onCurrencyAnimationEnded();
}

void CurrencyCollectAnimatorUI::ResetAnimator() {
  StopRoutine(animateCurrencyRoutine);
  const engine::RectTransform* from = spawn.Get();
  for (const auto& ref : currencyImages) {
    engine::RectTransform* image = ref.Get();
    if (image == nullptr) continue;
    // Tweens go first, or they would overwrite the scale and position restored below.
    engine::Tweens::Kill(&image->GetTransform());
    image->GetTransform().SetLocalScale(glm::vec3(1.0f));
    if (from != nullptr) image->SetPosition(from->Position());
    image->GetGameObject().SetActive(false);
  }
}

}  // namespace vantry::Game::UI
