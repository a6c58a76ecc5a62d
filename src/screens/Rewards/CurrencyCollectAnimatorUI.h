// A small pool of coin images that fly from a spawn point to the coin display while the level's
// coins are collected, one after another, each with its coin sound.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Curve.h"
#include "engine/ui/RectTransform.h"

namespace vantry::Game::UI {

class CurrencyCollectAnimatorUI : public engine::Component {
 public:
  using Callback = std::function<void()>;

  struct Settings {
    int maxCurrencyCount = 15;
    float targetScale = 0.4f;
    float scaleDuration = 0.4f;
    engine::Curve moveEase = engine::Curve::Linear();
    engine::Curve scaleEase = engine::Curve::Linear();

    template <class F>
    static void Describe(F& f) {
      f.Field("maxCurrencyCount", &Settings::maxCurrencyCount);
      f.Field("targetScale", &Settings::targetScale);
      f.Field("scaleDuration", &Settings::scaleDuration);
      f.Field("moveEase", &Settings::moveEase);
      f.Field("scaleEase", &Settings::scaleEase);
    }
  };

  template <class F>
  static void Describe(F& f) {
    f.Field("currencyImageTemplate", &CurrencyCollectAnimatorUI::currencyImageTemplate);
    f.Field("target", &CurrencyCollectAnimatorUI::target);
    f.Field("spawn", &CurrencyCollectAnimatorUI::spawn);
    f.Field("settings", &CurrencyCollectAnimatorUI::settings);
  }

  // Creates the pool (once).
  void Initialize();
  // Starts the fly; onCurrencyAnimationEnded runs after the last spawn's wait (the last coins may
  // still be flying).
  void AnimateCurrencyImages(Callback onCurrencyAnimationEnded, float animationDuration, float delayBtwCurrencySpawn,
                             float currencyMoveDuration);
  void ResetAnimator();

  // How many coins one fly spawns: one per spawn delay that fits before the last must leave, at
  // most the pool's size. Worked in single precision: (1, 0.1, 0.4) gives 7.
  static int CoinCount(float animationDuration, float delayBtwCurrencySpawn, float currencyMoveDuration, int poolSize);

  const std::vector<engine::Ref<engine::RectTransform>>& CurrencyImages() const { return currencyImages; }
  bool IsAnimating() const { return animateCurrencyRoutine.IsRunning(); }

  std::string currencyImageTemplate = "CurrencyCollectImage";
  Settings settings;

 private:
  engine::Routine Animate(Callback onCurrencyAnimationEnded, float animationDuration, float delayBtwCurrencySpawn,
                          float currencyMoveDuration);

  engine::Ref<engine::RectTransform> target;
  engine::Ref<engine::RectTransform> spawn;
  std::vector<engine::Ref<engine::RectTransform>> currencyImages;
  engine::RoutineHandle animateCurrencyRoutine;
};

}  // namespace vantry::Game::UI
