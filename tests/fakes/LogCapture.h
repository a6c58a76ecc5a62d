// Collects what is logged while it lives (instead of printing it), then restores the default sink.
#pragma once
#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace fakes {

class LogCapture {
 public:
  struct Line {
    engine::LogLevel level;
    std::string text;
  };

  LogCapture() {
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
      lines.push_back({level, std::string(text)});
    });
  }
  ~LogCapture() { engine::Log::SetSink(nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Warnings() const {
    std::vector<std::string> out;
    for (const Line& line : lines) {
      if (line.level == engine::LogLevel::Warning) out.push_back(line.text);
    }
    return out;
  }

  std::vector<Line> lines;
};

}  // namespace fakes
