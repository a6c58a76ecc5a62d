// Built twice: into the test program (a debug build) and, with NDEBUG, into a release check
// program, so both halves of DebugWrapper's promise are tested.
#include <gtest/gtest.h>

#include "fakes/LogCapture.h"
#include "framework/Utility/Debug/DebugWrapper.h"
#include "framework/Utility/Debug/VtLogger.h"

using Commons::Utility::Debug::VtLogger;
using vantry::Commons::Utility::Debug::DebugWrapper;
using Line = fakes::LogCapture::Line;

namespace {

#ifdef NDEBUG
// Follows NDEBUG, the switch that sets the two builds apart, so the same tests can expect opposite
// results.
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

}  // namespace

// These messages must appear in both builds. The optional context pointer does not show up in the
// text.
TEST(Loggers, VtLoggerWritesEveryMessageUnchangedAtItsLevel) {
  fakes::LogCapture log;
  int context = 0;
  VtLogger::Log("a");
  VtLogger::LogWarning("b", &context);
  VtLogger::LogError("c");
  EXPECT_EQ(log.Lines(), (std::vector<Line>{{engine::LogLevel::Info, "a"},
                                            {engine::LogLevel::Warning, "b"},
                                            {engine::LogLevel::Error, "c"}}));
}

TEST(Loggers, DebugWrapperWritesOnlyInADebugBuild) {
  EXPECT_EQ(DebugWrapper::IsDebugBuild(), kDebugBuild);
  fakes::LogCapture log;
  int breaks = 0;
  // The handler refers to the local breaks, so it is removed again before that variable goes out
  // of scope.
  DebugWrapper::SetBreakHandler([&] { ++breaks; });
  DebugWrapper::Log("a");
  DebugWrapper::LogError("b", nullptr);
  DebugWrapper::Assert(true, "holds");
  DebugWrapper::Assert(false, "broken");
  DebugWrapper::Break();
  DebugWrapper::SetBreakHandler(nullptr);
  if (kDebugBuild) {
    // An assertion that holds writes nothing. A failed one is logged as a warning, not as an
    // error.
    EXPECT_EQ(log.Lines(), (std::vector<Line>{{engine::LogLevel::Info, "a"},
                                              {engine::LogLevel::Error, "b"},
                                              {engine::LogLevel::Warning, "broken"}}));
    // The failed assertion and the direct Break call each reach the handler once.
    EXPECT_EQ(breaks, 2);
  } else {
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(breaks, 0);
  }
}
