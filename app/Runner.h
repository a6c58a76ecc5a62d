// Runs the game from parsed command-line options: sets up the engine (data folder, seed, trace,
// SDK stand-in, input source), loads "Init" and drives the frame loop until the game quits, the
// window closes, SIGINT or SIGTERM arrives, or --seconds/--frames run out. Every one of these
// ends with the app paused, so the save file and the settings are written before the exit.
#pragma once
#include "app/Options.h"

namespace palomir {

// Returns the process exit code: 0 after a normal end, 1 when start-up failed, 2 for bad input
// (an unreadable input script, no display without --headless).
int RunGame(const Options& options);

}  // namespace palomir
