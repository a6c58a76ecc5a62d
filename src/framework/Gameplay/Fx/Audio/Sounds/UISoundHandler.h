// Sounds of the screens: buttons, rewards, the world-rank carousel, the level-end coin count and
// the power-up upgrade buttons. Carousel steps and coin ticks closer than 0.1 s to the last one
// that sounded are silent.
#pragma once
#include "framework/Gameplay/Fx/SoundHandlerBase.h"

namespace vantry::Game::Gameplay::Fx::Audio::Sounds {

class UISoundHandler : public SoundHandlerBase {
 public:
  static constexpr double CAROUSEL_MIN_RETRIGGER_INTERVAL = 0.1;
  static constexpr double COIN_MIN_RETRIGGER_INTERVAL = 0.1;

  template <class F>
  static void Describe(F& f) {
    SoundHandlerBase::Describe(f);
  }

  void Initialize(Commons::Audio::AudioSystem& audioSystem) override;
  std::vector<std::string> SoundNames() const override;
  std::string HandlerName() const override { return "UISoundHandler"; }

 private:
  void OnUpgradeAttempted(const FxArguments::FxEventArgs* args);

  double lastCarouselTriggerTime = 0.0;
  double lastCoinTriggerTime = 0.0;
};

}  // namespace vantry::Game::Gameplay::Fx::Audio::Sounds
