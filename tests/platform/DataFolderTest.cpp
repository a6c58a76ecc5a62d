/*
 * Checks where the data folder lies, that it is created on demand and that one process at a time
 * can hold it. The path comes from an override if one is set, else from XDG_DATA_HOME, else from
 * HOME. Override and environment are shared by the whole process, so the fixture clears the first
 * and ScopedEnv restores the second.
 */
#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "fakes/TempFolder.h"

namespace {

using engine::DataFolder;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied, as setenv may invalidate the pointer. A variable that was not set leaves old_ empty,
    // so the destructor unsets it instead of setting it to "".
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // The pointer is kept, not the text, so the name must outlive this object; the tests pass
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

class DataFolderTest : public ::testing::Test {
 protected:
  ~DataFolderTest() override { DataFolder::SetOverride({}); }
  fakes::TempFolder temp;
};

TEST_F(DataFolderTest, DefaultIsUnderXdgDataHomeAndIsCreated) {
  ScopedEnv xdg("XDG_DATA_HOME", (temp / "xdg").c_str());
  DataFolder::SetOverride({});
  EXPECT_EQ(DataFolder::Path(), temp / "xdg" / "palomir");
  EXPECT_TRUE(std::filesystem::is_directory(temp / "xdg" / "palomir"));
}

TEST_F(DataFolderTest, WithoutXdgDataHomeItIsUnderHome) {
  // An empty value counts as not set.
  ScopedEnv xdg("XDG_DATA_HOME", "");
  ScopedEnv home("HOME", temp.Path().c_str());
  DataFolder::SetOverride({});
  EXPECT_EQ(DataFolder::Path(), temp / ".local" / "share" / "palomir");
}

TEST_F(DataFolderTest, OverrideWinsAndEmptyRestoresTheDefault) {
  ScopedEnv xdg("XDG_DATA_HOME", (temp / "xdg").c_str());
  DataFolder::SetOverride(temp / "given" / "deep");
  EXPECT_EQ(DataFolder::Path(), temp / "given" / "deep");
  EXPECT_TRUE(std::filesystem::is_directory(temp / "given" / "deep"));
  DataFolder::SetOverride({});
  EXPECT_EQ(DataFolder::Path(), temp / "xdg" / "palomir");
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeIsAnErrorNamingIt) {
  // A plain file stands where the parent folder would have to be, so creating "sub" must fail.
  std::ofstream(temp / "file") << "x";
  DataFolder::SetOverride(temp / "file" / "sub");
  try {
    DataFolder::Path();
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find((temp / "file" / "sub").string()), std::string::npos) << e.what();
  }
}

// Another process's hold on a folder: a lock on a separate open of it, as flock sees one.
bool TryLockFromOutside(const std::filesystem::path& folder, int& fd) {
  // flock locks belong to the open file, not to the process, so a second open here conflicts like
  // another process would. The caller closes fd, which also drops the lock.
  fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

TEST_F(DataFolderTest, OnlyOneProcessHoldsTheFolderAtATime) {
  DataFolder::SetOverride(temp / "data");
  int other = -1;
  ASSERT_TRUE(TryLockFromOutside(DataFolder::Path(), other));
  EXPECT_FALSE(DataFolder::Lock()) << "a second instance must not use a folder that another holds";
  ::close(other);

  // Closing the outside descriptor released its lock, so the folder is free again.
  EXPECT_TRUE(DataFolder::Lock());
  EXPECT_TRUE(DataFolder::Lock()) << "asking again in the same process";
  EXPECT_FALSE(TryLockFromOutside(DataFolder::Path(), other));
  ::close(other);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp / "data"), std::filesystem::directory_iterator()), 0)
      << "the lock leaves no file behind";
}

}  // namespace
