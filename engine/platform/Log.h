// The logging sink: one line per message, info/warning/error. Tests replace the sink to
// capture what was logged.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  // Replaces the sink (nullptr restores the default, which writes warnings and errors to stderr
  // as "warning: ..." / "error: ..." and information as the trace line "log ...").
  static void SetSink(Sink sink);
};

}  // namespace engine
