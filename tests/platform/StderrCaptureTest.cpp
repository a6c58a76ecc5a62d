#include "engine/platform/StderrCapture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// Libraries write to the descriptor, not through stdio: test both.
void WriteNoise() {
  constexpr char kRaw[] = "ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default\n";
  ASSERT_EQ(::write(STDERR_FILENO, kRaw, sizeof kRaw - 1), static_cast<ssize_t>(sizeof kRaw - 1));
  std::fprintf(stderr, "error: XDG_RUNTIME_DIR is invalid or not set in the environment.\n");
}

TEST(StderrCapture, HoldsBackWhatIsWrittenUntilReleasedThenStderrWorksAgain) {
  testing::internal::CaptureStderr();
  std::string held;
  {
    engine::StderrCapture capture;
    WriteNoise();
    held = capture.Release();
    std::fprintf(stderr, "after\n");
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "after\n");
  EXPECT_EQ(held,
            "ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default\n"
            "error: XDG_RUNTIME_DIR is invalid or not set in the environment.\n");
}

TEST(StderrCapture, DropsTheTextWhenDestroyedAndReplaysItOnlyWhenAsked) {
  testing::internal::CaptureStderr();
  { engine::StderrCapture dropped; WriteNoise(); }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  testing::internal::CaptureStderr();
  {
    engine::StderrCapture replayed;
    std::fprintf(stderr, "a device warning worth keeping\n");
    replayed.Replay();
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "a device warning worth keeping\n");
}

}  // namespace
