// --trace output: one line per notable event (scene load/unload, app pause/resume, level events,
// analytics events, ad requests, saves). Modules add lines with Trace::Line; nothing is built
// when tracing is off.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Trace {
 public:
  static bool Enabled();
  static void SetEnabled(bool enabled);

  // Writes "[trace] <category> <text>" to stdout when enabled.
  static void Line(std::string_view category, std::string_view text);

  // Tests capture lines through a sink (nullptr restores stdout).
  using Sink = std::function<void(std::string_view category, std::string_view text)>;
  static void SetSink(Sink sink);
};

}  // namespace engine
