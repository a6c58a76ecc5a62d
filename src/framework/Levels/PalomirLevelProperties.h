// The game's property holder in each level scene. Its non-public fields are the level's
// properties; gameplay and screens read them with LevelSystem::TryGetLevelProperty.
#pragma once
#include "framework/Levels/LevelProperties.h"

namespace vantry::Game::Levels {

class PalomirLevelProperties : public Commons::Levels::LevelProperties {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("isBonusLevel", &PalomirLevelProperties::isBonusLevel, engine::NonPublic);
  }

 private:
  bool isBonusLevel = false;
};

}  // namespace vantry::Game::Levels
