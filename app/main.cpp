#include <cstdio>
#include <cstring>
#include <string>

#include "app/Runner.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Trace.h"

int main(int argc, char** argv) {
  palomir::RunSettings settings;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--headless") settings.headless = true;
    else if (a == "--trace") engine::Trace::SetEnabled(true);
    else if (a == "--seconds" && i + 1 < argc) settings.seconds = std::stod(argv[++i]);
    else if (a == "--frames" && i + 1 < argc) settings.frames = std::stoll(argv[++i]);
    else if (a == "--data-dir" && i + 1 < argc) engine::DataFolder::SetOverride(argv[++i]);
    else {
      std::fprintf(stderr, "palomir: unknown option '%s'\n", a.c_str());
      return 2;
    }
  }
  return palomir::RunGame(settings);
}
