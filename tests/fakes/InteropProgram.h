// The save-file interop program (the reference binary serializer under Mono): whether it is
// built, and one run of it with its output.
#pragma once
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "InteropPaths.h"

namespace fakes {

struct ProgramRun {
  int status = -1;
  std::string out;
};

inline bool InteropProgramAvailable() {
#ifdef PALOMIR_INTEROP_EXE
  return std::filesystem::exists(PALOMIR_INTEROP_EXE) && std::filesystem::exists(PALOMIR_MONO);
#else
  return false;
#endif
}

// Runs "PersistenceInterop <arguments>" and collects its standard output and error.
inline ProgramRun RunInteropProgram(const std::string& arguments) {
  ProgramRun run;
#ifdef PALOMIR_INTEROP_EXE
  const std::string command = std::string(PALOMIR_MONO) + " " + PALOMIR_INTEROP_EXE + " " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
  run.status = ::pclose(pipe);
#else
  (void)arguments;
#endif
  return run;
}

}  // namespace fakes
