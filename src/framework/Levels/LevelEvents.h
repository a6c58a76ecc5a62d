// Static events of the level cycle, raised by the level object and its world and heard by every
// system and screen that resets or prepares per level. Handlers run in subscription order on the
// main thread (the start-up order of the systems decides who hears first); they may subscribe,
// unsubscribe and raise again, and an exception from one ends the raise and reaches the raiser.
// Each raise also writes a "level" trace line with the level index and its scene.
#pragma once
#include <string_view>

#include "framework/Events/Event.h"

namespace vantry::Commons::Levels {

class LevelEvents {
 public:
  LevelEvents() = delete;

  // The level's scene has loaded and its properties are read (raised by the world).
  static inline Events::Event<int> OnLevelCreated;
  // The level has started (raised by Level::Start, after the rider was told).
  static inline Events::Event<int> OnLevelStarted;
  // The result delay is over: raised first, then OnLevelResulted at once.
  static inline Events::Event<int, bool> OnLevelResulting;
  static inline Events::Event<int, bool> OnLevelResulted;
  // The world is about to unload its scene.
  static inline Events::Event<int> OnLevelDestroying;
  // The world's scene has unloaded. LevelSystem, the first handler, may set up the next level
  // from inside this raise, before the later handlers run.
  static inline Events::Event<int> OnLevelDestroyed;

  static void TriggerLevelCreated(int level);
  static void TriggerLevelStarted(int level);
  static void TriggerLevelResulting(int level, bool success);
  static void TriggerLevelResulted(int level, bool success);
  static void TriggerLevelDestroying(int level);
  // After its handlers, releases what the unloaded level left behind (the engine has no managed
  // heap to collect; this is where a cache trim would go).
  static void TriggerLevelDestroyed(int level);

  // For the trace lines only: the scene that level `level` plays (the world names it when it
  // picks the scene); the lines of other levels show "?".
  static void NameLevelScene(int level, std::string_view scene);

  // Tests: drops every handler.
  static void ResetForTests();
};

}  // namespace vantry::Commons::Levels
