// --trace output: one line per notable event (scene load/unload, app pause/resume, level events,
// analytics events, ad requests, saves). Modules add lines with Trace::Line; nothing is built
// when tracing is off.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Trace {
 public:
  static bool Enabled();
  static void SetEnabled(bool enabled);

  // Writes FormatLine(category, text) with the current frame and game time to stdout when
  // enabled (or hands category and text, unstamped, to the sink).
  static void Line(std::string_view category, std::string_view text);

  // The one form of every trace line: "[trace] frame <n> time <seconds, 3 decimals> <category> <text>".
  static std::string FormatLine(std::int64_t frame, double gameTime, std::string_view category, std::string_view text);

  // Tests capture lines through a sink (nullptr restores stdout).
  using Sink = std::function<void(std::string_view category, std::string_view text)>;
  static void SetSink(Sink sink);
};

}  // namespace engine
