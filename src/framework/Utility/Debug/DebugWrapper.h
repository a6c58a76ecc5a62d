// Logging and asserts for debug builds only: in a build with NDEBUG defined every operation
// returns at once and writes nothing. Messages go to the engine's log unchanged.
#pragma once
#include <functional>
#include <string_view>

namespace vantry::Commons::Utility::Debug {

class DebugWrapper {
 public:
  // True in a debug build (the library compiled without NDEBUG).
  static bool IsDebugBuild();

  static void Log(std::string_view message);
  static void LogError(std::string_view message);
  static void LogWarning(std::string_view message);
  static void Log(std::string_view message, const void* context);
  static void LogError(std::string_view message, const void* context);
  static void LogWarning(std::string_view message, const void* context);

  // When condition is false: logs message as a warning, then breaks (see Break).
  static void Assert(bool condition, std::string_view message);
  // Asks the engine to break into the debugger: calls the break handler, if one is set.
  static void Break();

  // The engine's "pause here" (the loop sets it; tests observe it). nullptr: breaking does nothing.
  static void SetBreakHandler(std::function<void()> handler);
};

}  // namespace vantry::Commons::Utility::Debug
