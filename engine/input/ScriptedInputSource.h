// The headless input source: plays a script of timed input events, in game time.
//
// Script format, one event per line; blank lines and text after '#' are ignored:
//   <time> down <x> <y> [pointer <id>]   pointer goes down at (x, y)
//   <time> drag <x> <y> [pointer <id>]   held pointer moves to (x, y)
//   <time> up [<x> <y>] [pointer <id>]   pointer lifts (where it last was when no position)
//   <time> tap <x> <y> [pointer <id>]    down, then up 0.05 s later at the same place
//   <time> back                          the device back key
//   <time> pause | resume                the app goes to the background / comes back
//   <time> focus on | off                the app gains / loses focus
// <time> is game time in seconds since start (e.g. 0.50); lines go in time order. Positions are
// screen pixels with the origin at the bottom-left. The pointer id defaults to -1 (the mouse); use
// "pointer 0", "pointer 1" ... for fingers. Example:
//   0.50 down 270 480
//   0.60 drag 270 500
//   0.70 up
//   1.00 tap 270 480   # a quick tap
//   2.0 back
#pragma once
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

class ScriptedInputSource final : public InputSource {
 public:
  static constexpr double kTapDuration = 0.05;
  // An event is due when its time is within this of the frame's time, so events land on the
  // frame they name even when the loop sums 1/60 s steps with rounding.
  static constexpr double kTimeTolerance = 1e-6;

  // Parses a script. A bad line throws std::runtime_error "<fileName>:<line>: <what is wrong>".
  static ScriptedInputSource Parse(std::string_view text, std::string_view fileName);
  // Far more than any script a person or a test writes.
  static constexpr size_t kMaxFileBytes = 16 << 20;

  // Reads and parses a script file; an unreadable file (missing, not a regular file, larger
  // than kMaxFileBytes) throws naming it.
  static ScriptedInputSource Load(const std::filesystem::path& file);

  explicit ScriptedInputSource(std::vector<InputEvent> events) : events_(std::move(events)) {}

  std::span<const InputEvent> Poll(double gameTime) override;

  // Every event of the script in delivery order (taps expanded, deltas filled in).
  const std::vector<InputEvent>& Script() const { return events_; }

 private:
  std::vector<InputEvent> events_;
  size_t next_ = 0;
};

}  // namespace engine
