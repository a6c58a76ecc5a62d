// Two game-wide notifications: reload the game (the scene loader reloads "Main") and game over.
// Nothing in this game raises them yet. Handlers follow the event rules of Commons::Events::Event.
#pragma once
#include "framework/Events/Event.h"

namespace vantry::Commons::Utility {

class Lifecycle {
 public:
  Lifecycle() = delete;

  static inline Events::Event<> OnReloadGame;
  static inline Events::Event<bool> OnGameOver;

  static void TriggerReloadGame() { OnReloadGame.Raise(); }
  static void TriggerGameOver(bool win) { OnGameOver.Raise(win); }

  static void ResetForTests() {
    OnReloadGame.Clear();
    OnGameOver.Clear();
  }
};

}  // namespace vantry::Commons::Utility
