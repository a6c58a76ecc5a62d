/*
 * Forwards messages to the engine log and asserts to a replaceable break handler, both switched by
 * one compile-time constant. The logging methods go through Write, and Assert logs before it calls
 * Break.
 */
#include "framework/Utility/Debug/DebugWrapper.h"

#include "engine/platform/Log.h"

namespace vantry::Commons::Utility::Debug {
namespace {

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

// A function-local static is built on first use, so a handler can be set even during another
// file's static initialization.
std::function<void()>& BreakHandler() {
  static std::function<void()> handler;
  return handler;
}

void Write(engine::LogLevel level, std::string_view message) {
  if constexpr (kDebugBuild) {
    engine::Log::Write(level, message);
  }
}

}  // namespace

bool DebugWrapper::IsDebugBuild() { return kDebugBuild; }

void DebugWrapper::Log(std::string_view message) { Write(engine::LogLevel::Info, message); }
void DebugWrapper::LogError(std::string_view message) { Write(engine::LogLevel::Error, message); }
void DebugWrapper::LogWarning(std::string_view message) { Write(engine::LogLevel::Warning, message); }
void DebugWrapper::Log(std::string_view message, const void*) { Log(message); }
void DebugWrapper::LogError(std::string_view message, const void*) { LogError(message); }
void DebugWrapper::LogWarning(std::string_view message, const void*) { LogWarning(message); }

void DebugWrapper::Assert(bool condition, std::string_view message) {
  // The condition is an ordinary argument, so callers still evaluate it in a release build.
  if (!kDebugBuild || condition) {
    return;
  }
  LogWarning(message);
  Break();
}

void DebugWrapper::Break() {
  if constexpr (kDebugBuild) {
    // Calling an empty std::function throws std::bad_function_call, hence the test.
    if (BreakHandler()) {
      BreakHandler()();
    }
  }
}

void DebugWrapper::SetBreakHandler(std::function<void()> handler) { BreakHandler() = std::move(handler); }

}  // namespace vantry::Commons::Utility::Debug
