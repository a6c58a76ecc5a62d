// Runs the game: sets up the engine from the command-line options, loads "Init" and drives the
// frame loop until quit, the frame/second limit, or the window closing.
#pragma once
#include <string>

#include "engine/services/PublisherSdk.h"

namespace palomir {

struct RunSettings {
  bool headless = false;
  double seconds = -1;  // < 0: no limit
  long long frames = -1;
  std::string inputScript;  // headless input script (empty: no input)
  engine::SdkOverrides sdk;  // command-line overrides of the publisher SDK stand-in
};

int RunGame(const RunSettings& settings);

}  // namespace palomir
