// Safe writes and wary reads of the data folder's files: nothing planted at a temp name is
// followed or shared, what is not a regular file is never read, reads stop at their cap, and a
// failed write says whether an earlier file is kept.
#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fakes/FullDisk.h"
#include "fakes/LogCapture.h"
#include "fakes/TempFolder.h"

namespace {

using engine::AtomicFile;
namespace fs = std::filesystem;

// Gives an empty string for a file that can't be opened, so a missing file reads like an empty
// one.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The stream is a temporary and closes at the end of the statement, so the bytes are in the file
// when this returns.
void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Sorted because a directory iterator has no fixed order.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class AtomicFileTest : public ::testing::Test {
 protected:
  // The hook is static and may hold references to a test's locals, so it must not outlive the
  // test.
  ~AtomicFileTest() override { AtomicFile::SetStepHook(nullptr); }

  fs::path File() const { return folder / "playerData.dat"; }

  fakes::TempFolder folder;
  fakes::LogCapture log;
};

TEST_F(AtomicFileTest, WhatIsPlantedAtTheOldTempNameIsNeitherFollowedNorWaitedFor) {
  const fs::path victim = folder / "victim";
  WriteFile(victim, "keep me");
  // A write that opened this name would go through the link and overwrite the victim.
  fs::create_symlink(victim, folder / "playerData.dat.tmp");
  ASSERT_TRUE(AtomicFile::Write(File(), "first"));
  EXPECT_EQ(ReadFile(victim), "keep me");
  EXPECT_EQ(ReadFile(File()), "first");

  // Removes the link, not the file it points to, and frees the name for the FIFO.
  fs::remove(folder / "playerData.dat.tmp");
  ASSERT_EQ(::mkfifo((folder / "playerData.dat.tmp").c_str(), 0600), 0);
  ASSERT_TRUE(AtomicFile::Write(File(), "second"));  // would block on the FIFO
  EXPECT_EQ(ReadFile(File()), "second");
}

TEST_F(AtomicFileTest, TwoWritesAtOnceEachUseTheirOwnTempFileAndLeaveNone) {
  // A second writer (another instance) replaces the file while the first is half way through:
  // with a shared temp name it would truncate the first's bytes and leave a torn file.
  const std::string first(10000, 'a');
  const std::string second(3000, 'b');
  // The inner Write reaches HalfWritten too and calls this hook again. Without the flag it would
  // nest without end.
  bool nested = false;
  AtomicFile::SetStepHook([&](AtomicFile::Step step) {
    if (step != AtomicFile::Step::HalfWritten || nested) return;
    nested = true;
    EXPECT_TRUE(AtomicFile::Write(File(), second));
  });
  ASSERT_TRUE(AtomicFile::Write(File(), first));
  // The inner write finishes first and the outer one then replaces its file, so the 10000 bytes of
  // the first writer are what remains.
  EXPECT_EQ(ReadFile(File()), first);
  EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"playerData.dat"});
}

TEST_F(AtomicFileTest, ReadRefusesWhatIsNotARegularFileAndStopsAtItsCap) {
  // 100 and 101 bytes sit on either side of the cap of 100: a file of exactly the cap is still
  // read.
  WriteFile(folder / "small", std::string(100, 'x'));
  WriteFile(folder / "large", std::string(101, 'x'));
  fs::create_directory(folder / "folder");
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  // Reading /dev/zero never reaches an end. The link to "small" is accepted, so it is the target's
  // kind that counts, not the link.
  fs::create_symlink("/dev/zero", folder / "endless");
  fs::create_symlink(folder / "small", folder / "link to small");
  const struct {
    const char* name;
    const char* error;  // empty: read
  } cases[] = {
      {"small", ""},
      {"link to small", ""},
      {"large", "larger than 100 bytes"},
      {"folder", "it is a folder"},
      {"fifo", "it is a FIFO"},
      {"endless", "it is a device"},
      {"missing", "No such file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const std::optional<std::string> read = AtomicFile::Read(folder / c.name, 100, &error);
    if (*c.error == '\0') {
      ASSERT_TRUE(read.has_value()) << error;
      EXPECT_EQ(*read, std::string(100, 'x'));
    } else {
      EXPECT_FALSE(read.has_value());
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
}

TEST_F(AtomicFileTest, AFailedWriteSaysWhetherAnEarlierFileIsKept) {
  const struct {
    const char* label;
    bool earlier;
    const char* outcome;
  } cases[] = {
      {"with an earlier file", true, "the previous file is kept"},
      {"first write", false, "there is no earlier file, so nothing is saved yet"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Clears what the case before left; removing a missing file is not an error.
    fs::remove(File());
    if (c.earlier) WriteFile(File(), "old");
    std::string error;
    {
      // The block limits the full disk to this one write, so the checks after it run with the disk
      // back to normal.
      const fakes::FullDisk full;
      EXPECT_FALSE(AtomicFile::Write(File(), "new content", &error));
    }
    // The outcome must reach both the caller's error text and the log.
    EXPECT_NE(error.find(c.outcome), std::string::npos) << error;
    ASSERT_FALSE(log.Warnings().empty());
    EXPECT_NE(log.Warnings().back().find(c.outcome), std::string::npos) << log.Warnings().back();
    EXPECT_EQ(fs::exists(File()), c.earlier);
    if (c.earlier) {
      EXPECT_EQ(ReadFile(File()), "old");
    }
    EXPECT_EQ(Names(folder.Path()).size(), c.earlier ? 1u : 0u) << "the temp file is removed";
  }
}

TEST_F(AtomicFileTest, StaleTempFilesOfTheFileAreRemovedAndNothingElse) {
  // Throwing half way through the write leaves its temp file behind, as a killed process would.
  AtomicFile::SetStepHook([](AtomicFile::Step step) {
    if (step == AtomicFile::Step::HalfWritten) throw std::runtime_error("killed");
  });
  EXPECT_THROW(AtomicFile::Write(File(), "cut off"), std::runtime_error);
  AtomicFile::SetStepHook(nullptr);
  WriteFile(folder / "playerData.dat.tmp", "from an older version");
  WriteFile(folder / "settings.json.tmp-0123", "another file's");
  WriteFile(folder / "playerData.dat.unreadable-20260101-000000", "kept aside");
  fs::create_directory(folder / "playerData.dat.tmp-folder");
  // The cut-off write's temp file and the four entries made above. A count of 5 proves that the
  // cut really left one.
  ASSERT_EQ(Names(folder.Path()).size(), 5u);

  AtomicFile::RemoveStaleTemps(File());
  // Left alone are a folder, though its name begins like a temp file's, a copy set aside and
  // another file's temp.
  EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"playerData.dat.tmp-folder",
                                                            "playerData.dat.unreadable-20260101-000000",
                                                            "settings.json.tmp-0123"}));
}

TEST_F(AtomicFileTest, KeepCopyLeavesTheFileAndWritesTheBytesBesideIt) {
  WriteFile(File(), "as read");
  const fs::path first = AtomicFile::KeepCopy(File(), "as read", "wrongtype");
  // The same bytes and label again, straight away: the second copy must get a name of its own
  // instead of replacing the first.
  const fs::path second = AtomicFile::KeepCopy(File(), "as read", "wrongtype");
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  EXPECT_TRUE(first.filename().string().starts_with("playerData.dat.wrongtype-"));
  EXPECT_EQ(ReadFile(first), "as read");
  EXPECT_EQ(ReadFile(File()), "as read");
}

}  // namespace
