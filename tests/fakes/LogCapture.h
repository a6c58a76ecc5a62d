// Captures everything written to engine::Log while it lives, then restores the default sink.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"

namespace fakes {

class LogCapture {
 public:
  struct Line {
    engine::LogLevel level;
    std::string text;
    friend bool operator==(const Line&, const Line&) = default;
  };

  LogCapture() {
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
      lines_.push_back(Line{level, std::string(text)});
    });
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  ~LogCapture() { engine::Log::SetSink(nullptr); }

  const std::vector<Line>& Lines() const { return lines_; }
  // Just the warnings' texts, in order.
  std::vector<std::string> Warnings() const {
    std::vector<std::string> out;
    for (const Line& line : lines_) {
      if (line.level == engine::LogLevel::Warning) out.push_back(line.text);
    }
    return out;
  }

 private:
  std::vector<Line> lines_;
};

}  // namespace fakes
