// Holds back what libraries write straight to the process's stderr while a device is probed
// (ALSA's lines without a sound card, Wayland's line without a runtime folder), so a failed probe
// ends in one plain line of ours instead of library noise. Not thread-safe: use it on the main
// thread around one call, before other threads write to stderr.
#pragma once
#include <string>

namespace engine {

class StderrCapture {
 public:
  // Sends file descriptor 2 to an unnamed temporary file; when that cannot be made, captures
  // nothing and stderr stays as it was.
  StderrCapture();
  // Restores stderr, dropping what was captured (unless Release took it).
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Restores stderr and returns what was written meanwhile (empty after the first call).
  std::string Release();
  // Restores stderr and writes what was captured to it, for a probe that went well.
  void Replay();

 private:
  int saved_ = -1;    // the original stderr, while captured
  int capture_ = -1;  // the temporary file
};

}  // namespace engine
