#include "engine/platform/Trace.h"

#include <cstdio>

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

void Trace::Line(std::string_view category, std::string_view text) {
  if (!g_enabled) return;
  if (CurrentSink()) {
    CurrentSink()(category, text);
    return;
  }
  std::printf("[trace] %.*s %.*s\n", static_cast<int>(category.size()), category.data(),
              static_cast<int>(text.size()), text.data());
  std::fflush(stdout);
}

}  // namespace engine
