// Runs the game: sets up the engine from the command-line options, loads "Init" and drives the
// frame loop until quit, the frame/second limit, or the window closing.
#pragma once

namespace palomir {

struct RunSettings {
  bool headless = false;
  double seconds = -1;  // < 0: no limit
  long long frames = -1;
};

int RunGame(const RunSettings& settings);

}  // namespace palomir
