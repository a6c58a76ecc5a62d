/*
 * Plays one looping background sound for the theme of the loaded level. Initialize checks the
 * sound tables and then listens for level events; loading fills themeBuffer with the theme's
 * sounds and starts its loop, and destroying the level stops it. activeLoops holds the ids needed
 * to stop what was started.
 */
#include "framework/Gameplay/Fx/Audio/Sounds/EnvironmentSoundHandler.h"

#include <set>
#include <stdexcept>

#include "engine/platform/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/Audio/AudioSystem.h"

namespace vantry::Game::Gameplay::Fx::Audio::Sounds {

void EnvironmentSoundHandler::Initialize(Commons::Audio::AudioSystem& audioSystem) {
  SoundHandlerBase::Initialize(audioSystem);
  std::map<FxThemes, std::set<std::string>> types;
  for (const auto& lib : themeSounds) {
    for (const auto& sound : lib.themeSounds) {
      // Libraries sharing a theme are checked as one, so a "Loop" in each of two such libraries is
      // refused.
      if (!types[lib.theme].insert(sound.type).second) {
        throw std::invalid_argument(HandlerName() + ": theme " + std::string(NameOf(lib.theme)) + " has the type \"" +
                                    sound.type + "\" twice");
      }
    }
  }
  // Only themes with at least one sound are in the map. A theme whose library is empty passes here
  // and meets the warning in OnLevelLoaded instead.
  for (const auto& [theme, names] : types) {
    if (names.count(kLoopType) == 0) {
      throw std::invalid_argument(HandlerName() + ": theme " + std::string(NameOf(theme)) + " has no \"Loop\" sound");
    }
  }
  Listen(FxEventTypes::LevelLoaded, [this](const FxArguments::FxEventArgs* a) { OnLevelLoaded(a); });
  Listen(FxEventTypes::LevelDestroying, [this](auto*) { StopActiveLoops(); });
}

void EnvironmentSoundHandler::OnLevelLoaded(const FxArguments::FxEventArgs* args) {
  // Null or other arguments end here, leaving the current loops playing.
  const auto* environment = dynamic_cast<const FxArguments::FxEnvironmentalArgs*>(args);
  if (environment == nullptr) return;
  // A second load without a teardown would otherwise leave the earlier loops running unheld.
  StopActiveLoops();
  themeBuffer.clear();
  currentTheme = environment->theme;
  for (const auto& lib : themeSounds) {
    if (lib.theme != currentTheme) continue;
    for (const auto& sound : lib.themeSounds) themeBuffer[sound.type] = sound.id;
  }
  const auto loop = themeBuffer.find(kLoopType);
  if (loop == themeBuffer.end()) {
    engine::Log::Warning("[EnvironmentSoundHandler] theme " + std::string(NameOf(currentTheme)) + " has no \"Loop\" sound");
    return;
  }
  activeLoops.push_back(StartLoop(FxEventTypes::LevelLoaded, loop->second));
}

void EnvironmentSoundHandler::StopActiveLoops() {
  for (int id : activeLoops) system->StopLoop(id, true);
  activeLoops.clear();
}

std::vector<std::string> EnvironmentSoundHandler::SoundNames() const {
  std::vector<std::string> names = SoundHandlerBase::SoundNames();
  for (const auto& lib : themeSounds) {
    for (const auto& sound : lib.themeSounds) names.push_back(sound.id);
  }
  // Covers every theme, not just the current one, and an id used by several themes appears
  // repeatedly.
  return names;
}

ENGINE_REGISTER_TYPE(EnvironmentSoundHandler, "vantry.Game.Gameplay.Fx.Audio.Sounds.EnvironmentSoundHandler");

}  // namespace vantry::Game::Gameplay::Fx::Audio::Sounds
