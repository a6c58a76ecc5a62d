// The effects bus: gameplay and screens raise effect events on it; the sound handlers, started
// by Initialize once "Main" has loaded, listen and play sounds. Also starts the audio engine.
// Main thread only.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "framework/Data/ISystemParameters.h"
#include "framework/Gameplay/Fx/FxArguments.h"
#include "framework/Gameplay/Fx/FxEventTypes.h"
#include "framework/Gameplay/Fx/FxListener.h"
#include "framework/Gameplay/Fx/FxSystemSettings.h"
#include "framework/Gameplay/Fx/SoundHandlerActivator.h"

namespace engine {
struct Contact;
}
namespace vantry::Commons::Audio {
class AudioSystem;
}

namespace vantry::Game::Gameplay::Fx {

class FxSystem {
 public:
  using CollisionCallback = std::function<void(FxCollisionTypes type, const engine::Contact& other)>;

  // Finds the loaded scenes' AudioSystem and takes systemArg as FxSystemSettings. Throws
  // std::invalid_argument when the settings are missing or of another type, and when no audio
  // engine object is loaded.
  static std::unique_ptr<FxSystem> Create(Commons::Data::ISystemParameters* systemArg);
  FxSystem(Commons::Audio::AudioSystem& audioSystem, const FxSystemSettings& fxSystemSettings);

  // Initialises the audio engine, then the sound handlers (which subscribe here). Events raised
  // before this reach no listener. Throws, stopping start-up, when content is incomplete.
  void Initialize();
  void Kill();

  // Appends to the type's list; listeners run in the order they were added.
  void AddListenerTo(FxEventTypes type, FxListener call);
  void AddListenersTo(std::span<const std::pair<FxEventTypes, FxListener>> listeners);
  // Removes the last occurrence of call; nothing when absent.
  void RemoveListenerFrom(FxEventTypes type, const FxListener& call);
  // Removes each type's listeners; a type without any logs
  // "Tried to remove <type> listener when no subscriber exists." and the rest go on.
  void RemoveAllListenersOf(std::span<const FxEventTypes> eventTypes);

  // Calls the type's listeners in order with the same record (nullptr for none). Listeners may
  // add and remove listeners: this call runs the list as it was when it began. An exception
  // from a listener ends the call and reaches the raiser. Allocates nothing.
  void Invoke(FxEventTypes type, const FxArguments::FxEventArgs* args = nullptr) const;

  void SubscribeToCollisions(CollisionCallback callback);
  void InvokeCollision(FxCollisionTypes type, const engine::Contact& other) const;

  static std::vector<ISoundHandler*> ExtractHandlersFrom(std::span<const engine::AssetRef<SoundHandlerBase>> soundHandlers);

  bool HasListeners(FxEventTypes type) const { return listenerRegistry.count(type) != 0; }
  Commons::Audio::AudioSystem& Audio() const { return audioSystem; }

 private:
  using List = std::vector<FxListener>;
  std::map<FxEventTypes, std::shared_ptr<const List>> listenerRegistry;
  CollisionCallback collisionCallback;
  Commons::Audio::AudioSystem& audioSystem;
  const FxSystemSettings& settings;
  SoundHandlerActivator soundHandlerActivator;
};

}  // namespace vantry::Game::Gameplay::Fx
