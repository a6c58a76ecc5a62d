// Owns the two pre-built particle effects of the level world (coin pick-up, level-end zone glow):
// builds them under "ReusableParticleFxSystem" in "Main" once "Main" has loaded and plays them
// where pick-ups and zones ask, never creating an effect object during play.
#pragma once
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "framework/Data/ISystemParameters.h"
#include "gameplay/Systems/ReusableParticleFx.h"
#include "gameplay/Systems/ReusableParticleSystemSettings.h"

namespace engine {
class Transform;
}

namespace vantry::Game::Gameplay::Systems {

class ReusableParticleSystem {
 public:
  static constexpr const char* SystemRootName = "ReusableParticleFxSystem";

  // parameters must be a ReusableParticleSystemSettings naming two templates that exist
  // (FrameworkError: invalid cast for another type, argument naming the field for a missing
  // template); then Initialize.
  static std::unique_ptr<ReusableParticleSystem> Create(Commons::Data::ISystemParameters* parameters);
  ~ReusableParticleSystem();

  // Keeps the settings; subscribes to Scenes.OnMainSceneLoaded and LevelEvents.OnLevelDestroyed.
  void Initialize(ReusableParticleSystemSettings& settings);

  // Queues a play of the coin effect at pos. Before "Main" has loaded (no effects yet) it does
  // nothing.
  void PlayCoinCollectionFx(const glm::vec3& pos);
  // The glow's local scale := its world rotation * scale, then a play at pos is queued. Before
  // "Main" has loaded it does nothing.
  void PlayLevelEndZoneGlowVfx(const glm::vec3& pos, const glm::vec3& scale);

  void OnMainSceneLoaded();
  void OnLevelDestroyed(int levelIndex);

  ReusableParticleFx* CoinCollectionVfx() const { return coinCollectionVfx.Get(); }
  ReusableParticleFx* LevelEndZoneGlowVfx() const { return levelEndZoneGlowVfx.Get(); }

 private:
  ReusableParticleSystem() = default;
  engine::Ref<ReusableParticleFx> Build(const std::string& templateName);

  ReusableParticleSystemSettings* settings = nullptr;
  engine::Ref<engine::GameObject> systemRoot;
  engine::Ref<ReusableParticleFx> coinCollectionVfx;
  engine::Ref<ReusableParticleFx> levelEndZoneGlowVfx;
  bool subscribed = false;
};

}  // namespace vantry::Game::Gameplay::Systems
