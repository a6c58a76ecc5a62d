#include "engine/platform/Log.h"

#include <cstdio>
#include <mutex>

#include "engine/platform/Trace.h"

namespace engine {
namespace {

std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}

Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}

void DefaultSink(LogLevel level, std::string_view message) {
  // Information is for developers (a phone keeps it in the device log, out of the player's
  // sight): it goes to the trace, and only warnings and errors reach the terminal.
  if (level == LogLevel::Info) {
    Trace::Line("log", message);
    return;
  }
  const char* prefix = level == LogLevel::Warning ? "warning" : "error";
  std::fprintf(stderr, "%s: %.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  std::lock_guard lock(SinkMutex());
  if (CurrentSink()) {
    CurrentSink()(level, message);
  } else {
    DefaultSink(level, message);
  }
}

void Log::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  CurrentSink() = std::move(sink);
}

}  // namespace engine
