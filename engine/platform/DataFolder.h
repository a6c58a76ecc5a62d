// The persistent-data folder: $XDG_DATA_HOME/palomir (default ~/.local/share/palomir), or the
// folder given with --data-dir. Created when missing, on first use.
#pragma once
#include <filesystem>

namespace engine {

class DataFolder {
 public:
  // The folder, created if missing. Throws std::runtime_error naming the folder when it cannot
  // be created.
  static const std::filesystem::path& Path();
  // Overrides the folder (command line, tests). An empty path restores the default.
  static void SetOverride(const std::filesystem::path& folder);

  // Takes an exclusive lock on the folder for the rest of the process, so that two instances
  // never write the same save file. False when another process holds it (or the folder cannot
  // be opened); true again when this process holds it already. The lock goes with the process.
  static bool Lock();
};

}  // namespace engine
