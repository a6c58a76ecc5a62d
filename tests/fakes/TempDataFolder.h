// A fresh, empty data folder for one test: points engine::DataFolder at it, and removes it and
// restores the default folder when the test ends.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/DataFolder.h"

namespace palomir::test {

class TempDataFolder {
 public:
  TempDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "palomir-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    engine::DataFolder::SetOverride(path_);
  }
  ~TempDataFolder() {
    engine::DataFolder::SetOverride({});
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace palomir::test
