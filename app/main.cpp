/*
 * Parses the command line, then either returns an early exit code or runs the game.
 */
#include <iostream>

#include "app/Options.h"
#include "app/Runner.h"

int main(int argc, char** argv) {
  const palomir::ParsedOptions parsed = palomir::ParseOptions(argc, argv);
  if (auto code = palomir::ExitCodeBeforeRun(parsed, std::cout, std::cerr)) return *code;
  return palomir::RunGame(parsed.options);
}
