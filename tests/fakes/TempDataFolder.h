// A fresh, empty data folder for one test: engine::DataFolder points at it while it lives, and
// the default folder is restored when the test ends.
#pragma once
#include <filesystem>

#include "engine/platform/DataFolder.h"
#include "fakes/TempFolder.h"

namespace fakes {

class TempDataFolder {
 public:
  TempDataFolder() { engine::DataFolder::SetOverride(folder_.Path()); }
  ~TempDataFolder() { engine::DataFolder::SetOverride({}); }
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;

  const std::filesystem::path& Path() const { return folder_.Path(); }

 private:
  TempFolder folder_;
};

}  // namespace fakes
