#include <gtest/gtest.h>

#include <cstdint>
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

TEST(Trace, EveryLineCarriesTheFrameAndTheGameTimeInOneForm) {
  struct Case {
    std::int64_t frame;
    double time;
    const char* expected;
  };
  const Case cases[] = {
      {0, 0.0, "[trace] frame 0 time 0.000 scene loaded Init"},
      {121, 121.0 / 60.0, "[trace] frame 121 time 2.017 scene loaded Init"},
      {300, 4.9999999, "[trace] frame 300 time 5.000 scene loaded Init"},
      {216000, 3600.0, "[trace] frame 216000 time 3600.000 scene loaded Init"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::Trace::FormatLine(c.frame, c.time, "scene", "loaded Init"), c.expected);
  }
}

TEST(Log, DefaultSinkSendsInformationToTheTraceAndWarningsAndErrorsToStderr) {
  std::vector<std::string> trace;
  engine::Trace::SetEnabled(true);
  engine::Trace::SetSink([&](std::string_view c, std::string_view t) { trace.push_back(std::string(c) + " " + std::string(t)); });
  engine::Log::SetSink(nullptr);
  testing::internal::CaptureStderr();
  engine::Log::Info("App Tracking Transparency status not checked, because the platform is not iOS.");
  engine::Log::Warning("[Audio] No audio device found: the game runs silent.");
  engine::Log::Error("[Persistence] cannot write");
  const std::string stderrText = testing::internal::GetCapturedStderr();
  engine::Trace::SetSink(nullptr);
  engine::Trace::SetEnabled(false);
  EXPECT_EQ(stderrText, "warning: [Audio] No audio device found: the game runs silent.\nerror: [Persistence] cannot write\n");
  EXPECT_EQ(trace, (std::vector<std::string>{
                       "log App Tracking Transparency status not checked, because the platform is not iOS."}));
}
