// Scene component of the first scene: makes the store load as soon as it is created, and saves
// the store whenever the app is paused (phones may end a paused app without warning). No fields.
#pragma once
#include "engine/core/Component.h"

namespace vantry::Commons::Data {

class PersistenceController : public engine::Component {
 public:
  template <class F>
  static void Describe(F&) {}

  // Loads the store. A read error of the save file propagates to the engine's callback guard,
  // which logs it; the store is then empty and usable.
  void OnCreated() override;
  // Called with true when the app goes to the background and false when it comes back: pausing
  // saves the whole store, resuming saves nothing. A save error propagates to the guard.
  void OnAppPaused(bool paused) override;
};

}  // namespace vantry::Commons::Data
