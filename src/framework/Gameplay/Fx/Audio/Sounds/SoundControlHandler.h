// Restores the player's sound-effects mute (save record 2) when the handlers start, and stores it
// at once whenever the settings pop-up's audio toggle flips it. Listens to no effect event.
#pragma once
#include "framework/Gameplay/Fx/SoundHandlerBase.h"

namespace vantry::Game::Gameplay::Fx::Audio::Sounds {

class SoundControlHandler : public SoundHandlerBase {
 public:
  template <class F>
  static void Describe(F& f) {
    SoundHandlerBase::Describe(f);
  }

  void Initialize(Commons::Audio::AudioSystem& audioSystem) override;
  std::string HandlerName() const override { return "SoundControlHandler"; }

  // Flips the engine's mute, writes it as record 2 and saves the store.
  void ToggleSfxState();
  // true = muted.
  bool GetSfxMuteState() const;
  bool IsReady() const { return isReady; }

 private:
  bool isReady = false;
};

}  // namespace vantry::Game::Gameplay::Fx::Audio::Sounds
