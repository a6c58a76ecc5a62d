#include "framework/Levels/LevelEvents.h"

#include <charconv>
#include <string>

#include "engine/core/Time.h"
#include "engine/platform/Trace.h"

namespace vantry::Commons::Levels {

namespace {

// "<event> <level>[ success|failure] at <real seconds>", so a trace shows the result delays.
void TraceEvent(const char* name, int level, const char* outcome = "") {
  if (!engine::Trace::Enabled()) return;
  char at[32];
  const auto end = std::to_chars(at, at + sizeof at, engine::Time::RealtimeSinceStartup(), std::chars_format::fixed, 3);
  engine::Trace::Line("level", std::string(name) + " " + std::to_string(level) + outcome + " at " +
                                   std::string(at, end.ptr));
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

void LevelEvents::ResetForTests() {
  OnLevelCreated.Clear();
  OnLevelStarted.Clear();
  OnLevelResulting.Clear();
  OnLevelResulted.Clear();
  OnLevelDestroying.Clear();
  OnLevelDestroyed.Clear();
}

}  // namespace vantry::Commons::Levels
