// The save file against the reference binary serializer (Mono): what it writes we read back
// exactly, what we write it reads back exactly, and for the same graph both write the same bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fakes/InteropProgram.h"
#include "fakes/TempDataFolder.h"
#include "framework/Data/Nrbf/StoreReader.h"
#include "framework/Data/Nrbf/StoreWriter.h"
#include "framework/Data/StoreScenarios.h"
#include "framework/Data/StoreText.h"

namespace {

using vantry::Commons::Data::PersistenceEntries;
using vantry::Commons::Data::Nrbf::StoreReader;
using vantry::Commons::Data::Nrbf::StoreWriter;
namespace fs = std::filesystem;

// Binary mode keeps line-end bytes unchanged on every platform. A file that cannot be opened gives
// an empty vector and not an error, so it shows up as a failed read or a difference in the caller.
std::vector<std::byte> ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<char> chars((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<std::byte> bytes(chars.size());
  std::memcpy(bytes.data(), chars.data(), chars.size());
  return bytes;
}

void WriteBytes(const fs::path& path, const std::vector<std::byte>& bytes) {
  // Opening truncates the file, which matters because one path is reused for several stores and a
  // longer old file would leave its tail. The stream closes on return, so the reference program
  // sees all the bytes.
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Empty when equal; else the first differing offset with the bytes around it.
std::string Difference(const std::vector<std::byte>& ours, const std::vector<std::byte>& reference) {
  if (ours == reference) return "";
  // If one file is a prefix of the other, this stops at the shorter length, and the sizes in the
  // message tell the rest.
  size_t at = 0;
  while (at < ours.size() && at < reference.size() && ours[at] == reference[at]) ++at;
  auto hex = [at](const std::vector<std::byte>& bytes) {
    std::string out;
    // Shows up to 16 bytes before the difference and 24 from it on, so a difference at 20 prints
    // offsets 4 to 43. The test on at keeps the unsigned subtraction from wrapping near the start.
    for (size_t i = at >= 16 ? at - 16 : 0; i < bytes.size() && i < at + 24; ++i) {
      char b[4];
      // The bar replaces the space after the last equal byte and so stands right before the first
      // differing one. Two digits, the separator and the terminator fill the four chars.
      std::snprintf(b, sizeof b, "%02x%s", static_cast<unsigned>(bytes[i]), i + 1 == at ? "|" : " ");
      out += b;
    }
    return out;
  };
  return "sizes " + std::to_string(ours.size()) + " and " + std::to_string(reference.size()) + ", first difference at " +
         std::to_string(at) + "\n  ours:      " + hex(ours) + "\n  reference: " + hex(reference);
}

using fakes::ProgramRun;

// Each test gets its own fixture and so its own folder, which SetUp has the reference program fill
// with one file per scenario. The tests then compare against those files or pass them back to the
// program.
class ReferenceProgram : public ::testing::Test {
 protected:
  static bool Available() { return fakes::InteropProgramAvailable(); }

  void SetUp() override {
    // Skipping returns from SetUp at once and also keeps the test body from running, so machines
    // without the program report a skip and not a failure.
    if (!Available()) GTEST_SKIP() << "mono or the interop program is not built";
    ASSERT_EQ(Reference("write " + folder_.Path().string()).status, 0);
  }

  static ProgramRun Reference(const std::string& arguments) { return fakes::RunInteropProgram(arguments); }

  fs::path File(const std::string& scenario) const { return folder_.Path() / (scenario + ".dat"); }

  fakes::TempDataFolder folder_;
};

// Every scenario of the reference program: empty store, every id of the data table, null and
// empty members, shared and unshared texts, list capacities, date kinds, hash growth.
const std::vector<std::string> kAllScenarios = {"empty", "primitives", "manyids", "full",
                                                "nulls", "edited",     "unshared", "realistic"};
// Scenarios whose texts are shared wherever they are equal, as our writer shares them.
const std::vector<std::string> kCanonicalScenarios = {"empty", "primitives", "manyids", "full",
                                                      "nulls", "edited",     "realistic"};

TEST_F(ReferenceProgram, FilesItWritesReadBackExactly) {
  for (const std::string& scenario : kAllScenarios) {
    SCOPED_TRACE(scenario);
    const ProgramRun reference = Reference("dump " + File(scenario).string());
    ASSERT_EQ(reference.status, 0) << reference.out;
    // Compares the text the program dumps with ours for the same file, so StoreText has to keep
    // the exact format of the dump command.
    EXPECT_EQ(palomir::test::StoreText(StoreReader::Read(ReadBytes(File(scenario)))), reference.out);
  }
}

TEST_F(ReferenceProgram, RewritingItsFilesGivesItsBytes) {
  // The unshared scenario is left out because our writer merges equal texts, so its bytes could
  // not match the original file.
  for (const std::string& scenario : kCanonicalScenarios) {
    SCOPED_TRACE(scenario);
    const std::vector<std::byte> bytes = ReadBytes(File(scenario));
    EXPECT_EQ(Difference(StoreWriter::Write(StoreReader::Read(bytes)), bytes), "");
  }
}

TEST_F(ReferenceProgram, StoresBuiltHereWriteItsBytes) {
  for (const std::string scenario : {"primitives", "manyids", "full", "realistic"}) {
    SCOPED_TRACE(scenario);
    EXPECT_EQ(Difference(StoreWriter::Write(palomir::test::BuildScenario(scenario)), ReadBytes(File(scenario))), "");
  }
}

TEST_F(ReferenceProgram, StoreReadBackChangedAndGrownWritesItsBytes) {
  for (const std::string& scenario : kCanonicalScenarios) {
    SCOPED_TRACE(scenario);
    const fs::path theirs = folder_.Path() / "extended.dat";
    ASSERT_EQ(Reference("extend " + File(scenario).string() + " " + theirs.string()).status, 0);
    // These changes have to mirror those of the extend command in number and order. The file
    // records the version, which every Set raises, and the bucket count, so an extra or missing
    // call would change the bytes even if the final values agreed.
    PersistenceEntries store = StoreReader::Read(ReadBytes(File(scenario)));
    store.Set(10000, 77);
    for (int i = 0; i < 12; ++i) store.Set(5000 + i, i);
    EXPECT_EQ(Difference(StoreWriter::Write(store), ReadBytes(theirs)), "");
  }
}

TEST_F(ReferenceProgram, ReadsWhatWeWriteAndWritesItBackToTheSameBytes) {
  // Our own files, including those read from the reference's unshared scenario (texts merged).
  std::vector<std::pair<std::string, PersistenceEntries>> stores;
  for (const std::string scenario : {"primitives", "full"}) stores.emplace_back(scenario, palomir::test::BuildScenario(scenario));
  // The unshared scenario can take part here, since the comparison below is with our own output,
  // in which the texts are already merged.
  for (const std::string& scenario : kAllScenarios) stores.emplace_back("read " + scenario, StoreReader::Read(ReadBytes(File(scenario))));
  for (const auto& [name, store] : stores) {
    SCOPED_TRACE(name);
    const fs::path ours = folder_.Path() / "ours.dat";
    const fs::path theirs = folder_.Path() / "theirs.dat";
    const std::vector<std::byte> bytes = StoreWriter::Write(store);
    WriteBytes(ours, bytes);
    const ProgramRun dump = Reference("dump " + ours.string());
    ASSERT_EQ(dump.status, 0) << dump.out;
    // The dump is compared with the store in memory and not with a file read back by us, so an
    // error that our writer and reader share cannot hide.
    EXPECT_EQ(dump.out, palomir::test::StoreText(store));
    ASSERT_EQ(Reference("rewrite " + ours.string() + " " + theirs.string()).status, 0);
    // The program has loaded our file and saved it again. Equal bytes show that it understood
    // sharing, capacities and counts as we wrote them, beyond the values in the dump.
    EXPECT_EQ(Difference(bytes, ReadBytes(theirs)), "");
  }
}

}  // namespace
