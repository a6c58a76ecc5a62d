// Logging that is on in every build: hands each message unchanged to the engine's log at its
// severity. The optional context is the object the entry is about; the log sink has no place for
// it yet, so it is accepted and not written.
#pragma once
#include <string_view>

namespace Commons::Utility::Debug {

class VtLogger {
 public:
  static void Log(std::string_view message);
  static void LogError(std::string_view message);
  static void LogWarning(std::string_view message);
  static void Log(std::string_view message, const void* context);
  static void LogError(std::string_view message, const void* context);
  static void LogWarning(std::string_view message, const void* context);
};

}  // namespace Commons::Utility::Debug
