// What the effects bus starts and stops: a sound handler that subscribes to effect events when
// initialised and turns them into sounds through the audio engine.
#pragma once
#include <string>
#include <vector>

namespace vantry::Commons::Audio {
class AudioSystem;
}

namespace vantry::Game::Gameplay::Fx {

class ISoundHandler {
 public:
  virtual ~ISoundHandler() = default;
  // Once, when "Main" has loaded, after the audio engine is initialised; handlers subscribe to
  // the bus here. An exception stops start-up.
  virtual void Initialize(Commons::Audio::AudioSystem& system) = 0;
  virtual void Kill() = 0;
  // Every library name the handler may play, checked against the library before Initialize
  // so that content missing a sound stops start-up instead of failing in play.
  virtual std::vector<std::string> SoundNames() const = 0;
  // Names the handler in messages.
  virtual std::string HandlerName() const = 0;
};

}  // namespace vantry::Game::Gameplay::Fx
