// A pickup that the rider collects on touch; the rider's magnet and the chest-room key reach
// pickups through it.
#pragma once

namespace engine {
class Transform;
}

namespace vantry::Game::Gameplay {

class ICollectible {
 public:
  virtual ~ICollectible() = default;
  // Plays the pickup's own effect and takes it out of the level.
  virtual void Collect() = 0;
  // The transform cached when the pickup started.
  virtual engine::Transform* Transform() = 0;
};

}  // namespace vantry::Game::Gameplay
