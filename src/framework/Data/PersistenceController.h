// Scene component of the first scene: makes the store load as soon as it is created, and saves
// the store whenever the app is paused (phones may end a paused app without warning).
#pragma once

namespace vantry::Commons::Data {

class PersistenceController {
 public:
  // Creation callback: loads the store. A read error of the save file propagates to the caller
  // (the engine's callback boundary logs it); the store is then empty and usable.
  void Awake();
  // App pause callback, called with true when the app goes to the background and false when it
  // comes back: pausing saves the whole store, resuming saves nothing. Save errors propagate.
  void OnApplicationPause(bool paused);
};

}  // namespace vantry::Commons::Data
