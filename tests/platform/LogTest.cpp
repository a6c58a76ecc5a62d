#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"

TEST(Log, ReplacedSinkReceivesEachLineWithItsLevel) {
  std::vector<std::pair<engine::LogLevel, std::string>> lines;
  engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) { lines.emplace_back(level, std::string(text)); });
  engine::Log::Warning("[AudioChannels] Not enough available channels");
  engine::Log::Info("hello");
  engine::Log::SetSink(nullptr);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].first, engine::LogLevel::Warning);
  EXPECT_EQ(lines[0].second, "[AudioChannels] Not enough available channels");
  EXPECT_EQ(lines[1].first, engine::LogLevel::Info);
}

TEST(Trace, WritesNothingWhenDisabled) {
  int count = 0;
  engine::Trace::SetSink([&](std::string_view, std::string_view) { ++count; });
  engine::Trace::SetEnabled(false);
  engine::Trace::Line("scene", "loaded Init");
  engine::Trace::SetEnabled(true);
  engine::Trace::Line("scene", "loaded Init");
  engine::Trace::SetEnabled(false);
  engine::Trace::SetSink(nullptr);
  EXPECT_EQ(count, 1);
}
