// Test fixture for anything that touches engine state: resets the engine before and after each
// test and gives it a private assets folder that tests write scene, template and settings files to.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "fakes/TempFolder.h"
#include "PalomirBuildInfo.h"

namespace testing_support {

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetEngineForTests();
    folder_.emplace();
    root_ = folder_->Path();
    engine::Assets::SetRoot(root_);
  }
  void TearDown() override {
    engine::ResetEngineForTests();
    engine::Assets::SetRoot(PALOMIR_ASSETS_DIR);
    folder_.reset();
  }

  // Writes assets/<relative> (relative includes the extension).
  void WriteAsset(const std::string& relative, const std::string& text) {
    const auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  // Runs frames of 1/60 s.
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine::Loop::RunFrame(dt);
  }

  std::filesystem::path root_;

 private:
  std::optional<fakes::TempFolder> folder_;
};

}  // namespace testing_support
