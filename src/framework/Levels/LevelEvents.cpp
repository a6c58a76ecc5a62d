#include "framework/Levels/LevelEvents.h"

#include <string>

#include "engine/platform/Trace.h"

namespace vantry::Commons::Levels {

namespace {

// The scene of the level in the trace lines (set by the world when it picks the scene).
struct TracedScene {
  int level = -1;
  std::string name;
};
TracedScene& Traced() {
  static TracedScene scene;
  return scene;
}

// "<event> index <level> scene <name>[ success|failure]": the index counts from 0, the scene is
// the level's file, so a reader sees which level file the index played.
void TraceEvent(const char* name, int level, const char* outcome = "") {
  if (!engine::Trace::Enabled()) return;
  const TracedScene& scene = Traced();
  engine::Trace::Line("level", std::string(name) + " index " + std::to_string(level) + " scene " +
                                   (scene.level == level && !scene.name.empty() ? scene.name : "?") + outcome);
}

const char* Outcome(bool success) { return success ? " success" : " failure"; }

}  // namespace

void LevelEvents::TriggerLevelCreated(int level) {
  TraceEvent("created", level);
  OnLevelCreated.Raise(level);
}

void LevelEvents::TriggerLevelStarted(int level) {
  TraceEvent("started", level);
  OnLevelStarted.Raise(level);
}

void LevelEvents::TriggerLevelResulting(int level, bool success) {
  TraceEvent("resulting", level, Outcome(success));
  OnLevelResulting.Raise(level, success);
}

void LevelEvents::TriggerLevelResulted(int level, bool success) {
  TraceEvent("resulted", level, Outcome(success));
  OnLevelResulted.Raise(level, success);
}

void LevelEvents::TriggerLevelDestroying(int level) {
  TraceEvent("destroying", level);
  OnLevelDestroying.Raise(level);
}

void LevelEvents::TriggerLevelDestroyed(int level) {
  TraceEvent("destroyed", level);
  OnLevelDestroyed.Raise(level);
}

void LevelEvents::NameLevelScene(int level, std::string_view scene) { Traced() = {level, std::string(scene)}; }

void LevelEvents::ResetForTests() {
  Traced() = {};
  OnLevelCreated.Clear();
  OnLevelStarted.Clear();
  OnLevelResulting.Clear();
  OnLevelResulted.Clear();
  OnLevelDestroying.Clear();
  OnLevelDestroyed.Clear();
}

}  // namespace vantry::Commons::Levels
