// A pickup that the rider's magnet can pull: the magnet finds it on the layer
// "MagnetisableCollectible", tells it when the pull starts and ends, and the pickup is then
// collected by its own trigger once it reaches the rider.
#pragma once
#include "gameplay/Collectibles/ICollectible.h"

namespace vantry::Game::Gameplay {

class IMagnetisableCollectible : public ICollectible {
 public:
  // The magnet has taken it: its trigger is off for the pull; MagnetPickUpTime is now.
  virtual void OnCollectiblePickedUpByMagnet() = 0;
  // It has reached the magnet: the trigger is on again, so the ordinary contact collects it.
  virtual void OnCollectibleReachedMagnet() = 0;
  // The pull ended early: the trigger is on again where the pickup stands.
  virtual void OnCollectibleNoLongerPulledByMagnet() = 0;
  // Game time in seconds at which the magnet took it.
  virtual float MagnetPickUpTime() const = 0;
};

}  // namespace vantry::Game::Gameplay
