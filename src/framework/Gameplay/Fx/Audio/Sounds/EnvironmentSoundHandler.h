// The ambient loop of the level's theme, from LevelLoaded to LevelDestroying.
#pragma once
#include <map>
#include <vector>

#include "framework/Gameplay/Fx/SoundHandlerBase.h"

namespace vantry::Game::Gameplay::Fx::Audio::Sounds {

struct ThemeSound {
  std::string type;
  std::string id;  // a library name

  template <class F>
  static void Describe(F& f) {
    f.Field("type", &ThemeSound::type);
    f.Field("id", &ThemeSound::id);
  }
};

struct EnvironmentalSoundLib {
  FxThemes theme = FxThemes::City;
  std::vector<ThemeSound> themeSounds;

  template <class F>
  static void Describe(F& f) {
    f.Field("theme", &EnvironmentalSoundLib::theme);
    f.Field("themeSounds", &EnvironmentalSoundLib::themeSounds);
  }
};

class EnvironmentSoundHandler : public SoundHandlerBase {
 public:
  static constexpr const char* kLoopType = "Loop";

  std::vector<EnvironmentalSoundLib> themeSounds;

  template <class F>
  static void Describe(F& f) {
    SoundHandlerBase::Describe(f);
    f.Field("themeSounds", &EnvironmentSoundHandler::themeSounds);
  }

  // Also checks the theme tables: a theme without a "Loop" sound, or with a type twice, throws
  // std::invalid_argument at start-up rather than failing when a level loads.
  void Initialize(Commons::Audio::AudioSystem& audioSystem) override;
  std::vector<std::string> SoundNames() const override;
  std::string HandlerName() const override { return "EnvironmentSoundHandler"; }

  const std::vector<int>& ActiveLoops() const { return activeLoops; }

 private:
  void OnLevelLoaded(const FxArguments::FxEventArgs* args);
  void StopActiveLoops();

  FxThemes currentTheme = FxThemes::City;
  std::map<std::string, std::string> themeBuffer;
  std::vector<int> activeLoops;
};

}  // namespace vantry::Game::Gameplay::Fx::Audio::Sounds
