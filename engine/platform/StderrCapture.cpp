/*
 * Points file descriptor 2 at a temporary file with dup2 and later points it back, so text that
 * bypasses our logging is caught too; a non-negative saved_ marks a capture in progress.
 */
#include "engine/platform/StderrCapture.h"

#include <unistd.h>

#include <cstdio>

namespace engine {

StderrCapture::StderrCapture() {
  std::FILE* file = std::tmpfile();
  if (file == nullptr) return;
  // The duplicate descriptor keeps the temporary file alive after fclose.
  capture_ = ::dup(::fileno(file));
  std::fclose(file);
  if (capture_ < 0) return;
  std::fflush(stderr);
  saved_ = ::dup(STDERR_FILENO);
  if (saved_ < 0 || ::dup2(capture_, STDERR_FILENO) < 0) {
    if (saved_ >= 0) ::close(saved_);
    ::close(capture_);
    saved_ = capture_ = -1;
  }
}

StderrCapture::~StderrCapture() { Release(); }

std::string StderrCapture::Release() {
  if (saved_ < 0) return {};
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
  // Makes a second Release, and the destructor after one, return at once.
  saved_ = -1;
  std::string text;
  constexpr off_t kMax = 64 * 1024;  // a probe's few lines; more is cut
  const off_t size = ::lseek(capture_, 0, SEEK_END);
  if (size > 0) {
    text.resize(static_cast<size_t>(size < kMax ? size : kMax));
    // pread starts at offset 0, although lseek left the position at the end.
    const ssize_t got = ::pread(capture_, text.data(), text.size(), 0);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
  }
  ::close(capture_);
  capture_ = -1;
  return text;
}

void StderrCapture::Replay() {
  const std::string text = Release();
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace engine
