/*
 * Line drops its text when tracing is off, hands it to a sink when one is set, and otherwise
 * stamps it with frame and time for stdout.
 */
#include "engine/platform/Trace.h"

#include <charconv>
#include <cstdio>

#include "engine/core/Time.h"

namespace engine {
namespace {
bool g_enabled = false;
Trace::Sink& CurrentSink() {
  static Trace::Sink sink;
  return sink;
}
}  // namespace

bool Trace::Enabled() { return g_enabled; }
void Trace::SetEnabled(bool enabled) { g_enabled = enabled; }
void Trace::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

std::string Trace::FormatLine(std::int64_t frame, double gameTime, std::string_view category, std::string_view text) {
  // A gameTime of 1.5 becomes "1.500".
  char time[32];
  // to_chars: the same digits whatever the locale.
  const auto end = std::to_chars(time, time + sizeof time, gameTime, std::chars_format::fixed, 3).ptr;
  std::string line = "[trace] frame " + std::to_string(frame) + " time ";
  line.append(time, end).append(" ").append(category).append(" ").append(text);
  return line;
}

void Trace::Line(std::string_view category, std::string_view text) {
  if (!g_enabled) return;
  // Log's default sink gets here holding its mutex, which is not recursive, so a sink must not
  // log.
  if (CurrentSink()) {
    CurrentSink()(category, text);
    return;
  }
  const std::string line = FormatLine(Time::FrameCount(), Time::TimeSinceStart(), category, text);
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace engine
