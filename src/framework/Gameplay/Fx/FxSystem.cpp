/*
 * Keeps one shared, read-only listener list per event type and replaces it instead of editing it,
 * so a raise under way goes on with the list it started from. Adding and removing each build a
 * changed copy and put it in the registry, while Invoke only takes a reference to the current one.
 * Removing a type's last listener also removes its entry, which HasListeners and the warning in
 * RemoveAllListenersOf rely on. Collisions skip the registry and go to a single callback.
 */
#include "framework/Gameplay/Fx/FxSystem.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "framework/Audio/AudioSystem.h"

namespace vantry::Game::Gameplay::Fx {

std::unique_ptr<FxSystem> FxSystem::Create(Commons::Data::ISystemParameters* systemArg) {
  // dynamic_cast gives null both for a null argument and for a wrong type, so one test catches
  // both and the message tells them apart.
  auto* settings = dynamic_cast<FxSystemSettings*>(systemArg);
  if (settings == nullptr) {
    throw std::invalid_argument(systemArg == nullptr ? "FxSystem: no settings (id 2000)"
                                                     : "FxSystem: the settings (id 2000) are not FxSystemSettings");
  }
  auto* audio = engine::FindFirstObjectOfType<Commons::Audio::AudioSystem>();
  if (audio == nullptr) throw std::invalid_argument("FxSystem: no AudioSystem in the loaded scenes");
  return std::make_unique<FxSystem>(*audio, *settings);
}

// The audio engine and the settings are held by reference and must outlive this object; the
// activator takes its own copy of the handler list.
FxSystem::FxSystem(Commons::Audio::AudioSystem& audioSystem, const FxSystemSettings& fxSystemSettings)
    : audioSystem(audioSystem), settings(fxSystemSettings), soundHandlerActivator(fxSystemSettings.soundHandlers) {}

void FxSystem::Initialize() {
  // The audio engine goes first because the activator checks the handlers' sound names against it
  // before starting them.
  audioSystem.Initialize();
  soundHandlerActivator.Initialize(audioSystem, this);
}

void FxSystem::Kill() { soundHandlerActivator.Kill(); }

void FxSystem::AddListenerTo(FxEventTypes type, FxListener call) {
  // For a type's first listener operator[] creates a null slot, hence the test before copying.
  auto& slot = listenerRegistry[type];
  auto next = slot ? std::make_shared<List>(*slot) : std::make_shared<List>();
  next->push_back(std::move(call));
  slot = std::move(next);
}

void FxSystem::AddListenersTo(std::span<const std::pair<FxEventTypes, FxListener>> listeners) {
  for (const auto& [type, call] : listeners) AddListenerTo(type, call);
}

void FxSystem::RemoveListenerFrom(FxEventTypes type, const FxListener& call) {
  const auto it = listenerRegistry.find(type);
  if (it == listenerRegistry.end()) return;
  const List& current = *it->second;
  // Searches from the back; the test runs before the decrement, so a size of 3 visits 2, 1, 0 and
  // the unsigned index never wraps.
  for (size_t i = current.size(); i-- > 0;) {
    if (current[i] == call) {
      auto next = std::make_shared<List>(current);
      next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
      if (next->empty()) {
        listenerRegistry.erase(it);
      } else {
        it->second = std::move(next);
      }
      return;
    }
  }
}

void FxSystem::RemoveAllListenersOf(std::span<const FxEventTypes> eventTypes) {
  for (const FxEventTypes type : eventTypes) {
    if (listenerRegistry.erase(type) == 0) {
      engine::Log::Warning(std::string("Tried to remove ") + NameOf(type) + " listener when no subscriber exists.");
    }
  }
}

void FxSystem::Invoke(FxEventTypes type, const FxArguments::FxEventArgs* args) const {
  const auto it = listenerRegistry.find(type);
  if (it == listenerRegistry.end()) return;
  // This reference keeps the list alive when a listener replaces or erases the registry entry
  // during the loop.
  const std::shared_ptr<const List> snapshot = it->second;
  for (const FxListener& listener : *snapshot) listener(args);
}

// A new callback replaces the previous one, and an empty one switches collision reports off.
void FxSystem::SubscribeToCollisions(CollisionCallback callback) { collisionCallback = std::move(callback); }

void FxSystem::InvokeCollision(FxCollisionTypes type, const engine::Contact& other) const {
  if (collisionCallback) collisionCallback(type, other);
}

std::vector<ISoundHandler*> FxSystem::ExtractHandlersFrom(
    std::span<const engine::AssetRef<SoundHandlerBase>> soundHandlers) {
  std::vector<ISoundHandler*> out;
  for (const auto& handler : soundHandlers) {
    // Empty references are skipped, so the result can be shorter than the input and positions need
    // not match.
    if (handler) out.push_back(handler.Get());
  }
  return out;
}

ENGINE_REGISTER_TYPE(FxSystemSettings, "vantry.Game.Gameplay.Fx.FxSystemSettings");

}  // namespace vantry::Game::Gameplay::Fx
