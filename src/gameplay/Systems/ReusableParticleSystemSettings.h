// Settings of the reusable particle system (registry id 102): the templates of its two effects,
// each a template whose root carries a ReusableParticleFx and a ParticleSystem.
#pragma once
#include <string>

#include "framework/Data/ISystemParameters.h"

namespace vantry::Game::Gameplay::Systems {

class ReusableParticleSystemSettings : public Commons::Data::ISystemParameters {
 public:
  std::string coinCollectionVfxTemplate;    // template name under templates/
  std::string levelEndZoneGlowVfxTemplate;  // its rotation turns the glow's scale vector

  const std::string& CoinCollectionVfxTemplate() const { return coinCollectionVfxTemplate; }
  const std::string& LevelEndZoneGlowVfxTemplate() const { return levelEndZoneGlowVfxTemplate; }

  template <class F>
  static void Describe(F& f) {
    f.Field("coinCollectionVfxTemplate", &ReusableParticleSystemSettings::coinCollectionVfxTemplate);
    f.Field("levelEndZoneGlowVfxTemplate", &ReusableParticleSystemSettings::levelEndZoneGlowVfxTemplate);
  }
};

}  // namespace vantry::Game::Gameplay::Systems
