// Sounds of the level flow: gate entry, level start, result (with the success loops) and the
// landing celebration.
#pragma once
#include <optional>

#include "framework/Gameplay/Fx/SoundHandlerBase.h"

namespace vantry::Game::Gameplay::Fx::Audio::Sounds {

class GenericFxHandler : public SoundHandlerBase {
 public:
  template <class F>
  static void Describe(F& f) {
    SoundHandlerBase::Describe(f);
  }

  void Initialize(Commons::Audio::AudioSystem& audioSystem) override;
  std::vector<std::string> SoundNames() const override;
  std::string HandlerName() const override { return "GenericFxHandler"; }

  bool HoldsSuccessLoops() const { return successPieceLoopId || applauseLoop; }

 private:
  void OnLevelResulted(const FxArguments::FxEventArgs* args);

  std::optional<int> successPieceLoopId;
  std::optional<int> applauseLoop;
};

}  // namespace vantry::Game::Gameplay::Fx::Audio::Sounds
