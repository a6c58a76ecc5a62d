/*
 * Checks a typed key-value store kept in one JSON file: values and types survive a reload, a file
 * it can't use is set aside, and a cut or failed save loses nothing already saved. The store is
 * static and bound to a folder by ResetForTests. It loads on first access, so a test can plant a
 * file after the fixture is built and then trigger the load with any read. Changes stay in memory
 * until Save; Restart drops them and forces a new load.
 */
#include "engine/platform/KeyValueStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/platform/AtomicFile.h"
#include "fakes/CaseNames.h"
#include "fakes/FakeClock.h"
#include "fakes/FullDisk.h"
#include "fakes/LogCapture.h"
#include "fakes/TempFolder.h"

namespace {

using engine::KeyValueStore;

// Opened as binary so that the byte for byte comparisons see exactly what is on disk.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class KeyValueStoreTest : public ::testing::Test {
 protected:
  // Each test gets a folder of its own. The members are built before this body runs, so the path
  // is ready.
  KeyValueStoreTest() { KeyValueStore::ResetForTests(folder.Path()); }
  ~KeyValueStoreTest() override {
    // Runs before the members are destroyed, so the hook and the store are reset while the folder
    // still exists.
    engine::AtomicFile::SetStepHook(nullptr);
    KeyValueStore::ResetForTests();
  }

  // What a fresh start of the app would see.
  void Restart() { KeyValueStore::ResetForTests(folder.Path()); }
  std::filesystem::path File() const { return folder / KeyValueStore::kFileName; }

  fakes::TempFolder folder;
  // Time stands still at this moment, which is why files set aside are named
  // "corrupt-20240310-120000".
  fakes::FakeClock clock{fakes::FakeClock::FromUtc(2024, 3, 10, 12, 0, 0)};
  fakes::LogCapture log;
};

TEST_F(KeyValueStoreTest, MissingKeysGiveTheDefault) {
  EXPECT_FALSE(KeyValueStore::HasKey("HapticDisabled"));
  EXPECT_EQ(KeyValueStore::GetInt("HapticDisabled", 7), 7);
  EXPECT_EQ(KeyValueStore::GetFloat("x", 1.5f), 1.5f);
  EXPECT_EQ(KeyValueStore::GetString("AB_COHORT_ASSIGNED", "none"), "none");
  EXPECT_TRUE(log.Lines().empty());
}

// One function stores values and the other checks them. They are kept apart so that the same check
// can run before and after a reload.
struct TypedCase {
  const char* name;
  std::function<void()> set;
  std::function<void()> check;
};

class KeyValueStoreRoundTrip : public KeyValueStoreTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(KeyValueStoreRoundTrip, ValueAndTypeSurviveSaveAndReload) {
  GetParam().set();
  // The first check sees the values in memory, the second one those read back from the file. A
  // value lost only in the JSON text passes here and fails there.
  GetParam().check();
  ASSERT_TRUE(KeyValueStore::Save());
  Restart();
  GetParam().check();
  EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Values, KeyValueStoreRoundTrip,
    ::testing::Values(
        TypedCase{"IntExtremes",
                  [] {
                    // The ends of the int range, which a detour through float would round.
                    KeyValueStore::SetInt("min", std::numeric_limits<int>::min());
                    KeyValueStore::SetInt("max", std::numeric_limits<int>::max());
                  },
                  [] {
                    EXPECT_EQ(KeyValueStore::GetInt("min"), std::numeric_limits<int>::min());
                    EXPECT_EQ(KeyValueStore::GetInt("max"), std::numeric_limits<int>::max());
                  }},
        TypedCase{"FloatExactBits",
                  [] {
                    // 0.1f has to be written with enough digits to give the same bits back. 2.0f
                    // could come out as a plain 2 and lose its type, and denorm_min is the
                    // smallest float above zero.
                    KeyValueStore::SetFloat("tenth", 0.1f);
                    KeyValueStore::SetFloat("whole", 2.0f);
                    KeyValueStore::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
                  },
                  [] {
                    EXPECT_EQ(KeyValueStore::GetFloat("tenth"), 0.1f);
                    EXPECT_EQ(KeyValueStore::GetFloat("whole"), 2.0f);
                    EXPECT_EQ(KeyValueStore::GetInt("whole", -5), -5) << "a whole float must stay a float";
                    EXPECT_EQ(KeyValueStore::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
                  }},
        TypedCase{"FloatNonFinite",
                  [] {
                    // JSON has no literals for these, so the file needs another spelling for them.
                    KeyValueStore::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
                    KeyValueStore::SetFloat("inf", std::numeric_limits<float>::infinity());
                    KeyValueStore::SetFloat("ninf", -std::numeric_limits<float>::infinity());
                  },
                  [] {
                    // NaN is not equal to itself, so EXPECT_EQ can't be used here.
                    EXPECT_TRUE(std::isnan(KeyValueStore::GetFloat("nan")));
                    EXPECT_EQ(KeyValueStore::GetFloat("inf"), std::numeric_limits<float>::infinity());
                    EXPECT_EQ(KeyValueStore::GetFloat("ninf"), -std::numeric_limits<float>::infinity());
                  }},
        TypedCase{"StringsOfAnyContent",
                  [] {
                    KeyValueStore::SetString("empty", "");
                    KeyValueStore::SetString("quotes", "a \"b\" \\ c\nd\te");
                    KeyValueStore::SetString("utf8", "Größe ✓");
                    KeyValueStore::SetString("digits", "42");
                  },
                  [] {
                    EXPECT_TRUE(KeyValueStore::HasKey("empty"));
                    // A stored empty string is a value, so the default must not replace it.
                    EXPECT_EQ(KeyValueStore::GetString("empty", "default"), "");
                    EXPECT_EQ(KeyValueStore::GetString("quotes"), "a \"b\" \\ c\nd\te");
                    EXPECT_EQ(KeyValueStore::GetString("utf8"), "Größe ✓");
                    EXPECT_EQ(KeyValueStore::GetInt("digits", -1), -1) << "a string of digits is not an int";
                  }},
        TypedCase{"SettingAnotherTypeReplacesTheType",
                  [] {
                    KeyValueStore::SetInt("k", 3);
                    // A key holds one value of one type: after this the int is gone, and reading
                    // "k" as a number gives the default.
                    KeyValueStore::SetString("k", "three");
                  },
                  [] {
                    EXPECT_EQ(KeyValueStore::GetInt("k", -1), -1);
                    EXPECT_EQ(KeyValueStore::GetFloat("k", -1.0f), -1.0f);
                    EXPECT_EQ(KeyValueStore::GetString("k"), "three");
                  }},
        TypedCase{"KeysWithOddCharacters",
                  [] {
                    KeyValueStore::SetInt("Ombrel.WorldRank.currentRank", 12);
                    // The empty string is a key like any other.
                    KeyValueStore::SetInt("", 1);
                    KeyValueStore::SetInt("with space/and\"quote", 2);
                  },
                  [] {
                    EXPECT_EQ(KeyValueStore::GetInt("Ombrel.WorldRank.currentRank"), 12);
                    EXPECT_EQ(KeyValueStore::GetInt(""), 1);
                    EXPECT_EQ(KeyValueStore::GetInt("with space/and\"quote"), 2);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyValueStoreTest, DeletedKeysStayDeletedAfterReload) {
  KeyValueStore::SetInt("keep", 1);
  KeyValueStore::SetInt("drop", 2);
  ASSERT_TRUE(KeyValueStore::Save());
  // "drop" is already in the file here, so the second save has to take it out, not just leave it
  // unwritten.
  KeyValueStore::DeleteKey("drop");
  // Deleting a key that isn't there does nothing.
  KeyValueStore::DeleteKey("never-there");
  EXPECT_FALSE(KeyValueStore::HasKey("drop"));
  ASSERT_TRUE(KeyValueStore::Save());
  Restart();
  EXPECT_TRUE(KeyValueStore::HasKey("keep"));
  EXPECT_FALSE(KeyValueStore::HasKey("drop"));

  KeyValueStore::DeleteAll();
  ASSERT_TRUE(KeyValueStore::Save());
  Restart();
  EXPECT_FALSE(KeyValueStore::HasKey("keep"));
}

TEST_F(KeyValueStoreTest, ChangesWithoutSaveAreNotWritten) {
  KeyValueStore::SetInt("a", 1);
  Restart();
  EXPECT_FALSE(KeyValueStore::HasKey("a"));
  EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(KeyValueStoreTest, FileIsReadableJson) {
  KeyValueStore::SetInt("HapticDisabled", 1);
  KeyValueStore::SetString("AB_COHORT_ASSIGNED", "B");
  ASSERT_TRUE(KeyValueStore::Save());
  const std::string text = ReadFile(File());
  // Pins the layout: each key holds an object whose one member names the type, indented by two
  // spaces a level.
  EXPECT_NE(text.find("\"HapticDisabled\": {\n    \"int\": 1\n  }"), std::string::npos) << text;
  EXPECT_NE(text.find("\"string\": \"B\""), std::string::npos) << text;
}

TEST_F(KeyValueStoreTest, AFileWrittenByHandLoads) {
  // All on one line, unlike what Save writes, so loading must not depend on the layout.
  WriteFile(File(), R"({ "lives": {"int": 3}, "speed": {"float": 1.25}, "name": {"string": "Ann"} })");
  EXPECT_EQ(KeyValueStore::GetInt("lives"), 3);
  EXPECT_EQ(KeyValueStore::GetFloat("speed"), 1.25f);
  EXPECT_EQ(KeyValueStore::GetString("name"), "Ann");
  EXPECT_TRUE(log.Lines().empty());
}

struct CorruptCase {
  const char* name;
  const char* content;
};
// The case names feed the test names, so they have to differ and stay short; printing the content
// would not work for the binary one.
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

class KeyValueStoreCorrupt : public KeyValueStoreTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(KeyValueStoreCorrupt, FileIsKeptAsideStoreStartsEmptyWithOneWarning) {
  const std::string content = GetParam().content;
  WriteFile(File(), content);

  // This first access loads the file, finds it unusable and moves it aside. The next one must not
  // warn again, as the count below checks.
  EXPECT_FALSE(KeyValueStore::HasKey("a"));
  EXPECT_EQ(KeyValueStore::GetInt("a", 9), 9);

  const std::filesystem::path aside = folder / "settings.json.corrupt-20240310-120000";
  ASSERT_TRUE(std::filesystem::exists(aside));
  EXPECT_EQ(ReadFile(aside), content) << "the unreadable file must be kept byte for byte";
  // The file is moved, not copied, so the next start doesn't meet it again.
  EXPECT_FALSE(std::filesystem::exists(File()));
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find(aside.string()), std::string::npos) << log.Warnings()[0];

  // The store goes on working and writes a good file; the kept file stays.
  KeyValueStore::SetInt("a", 1);
  ASSERT_TRUE(KeyValueStore::Save());
  // The new load reads the good file, so the warning count stays at 1.
  Restart();
  EXPECT_EQ(KeyValueStore::GetInt("a"), 1);
  EXPECT_TRUE(std::filesystem::exists(aside));
  EXPECT_EQ(log.Warnings().size(), 1u);
}

// One bad entry rejects the whole file. An entry needs exactly one known type with a value that
// fits it: 2147483648 and -2147483649 are each one step outside the int range, and 1.5 is no int.
INSTANTIATE_TEST_SUITE_P(Files, KeyValueStoreCorrupt,
                         ::testing::Values(CorruptCase{"Empty", ""}, CorruptCase{"NotJson", "{not json"},
                                           CorruptCase{"CutShort", "{\"a\": {\"int\": 1}"},
                                           CorruptCase{"Array", "[1, 2]"}, CorruptCase{"Text", "\"text\""},
                                           CorruptCase{"BareValue", "{\"a\": 3}"}, CorruptCase{"NoType", "{\"a\": {}}"},
                                           CorruptCase{"TwoTypes", "{\"a\": {\"int\": 1, \"float\": 2}}"},
                                           CorruptCase{"IntWithFraction", "{\"a\": {\"int\": 1.5}}"},
                                           CorruptCase{"IntTooLarge", "{\"a\": {\"int\": 2147483648}}"},
                                           CorruptCase{"IntTooSmall", "{\"a\": {\"int\": -2147483649}}"},
                                           CorruptCase{"IntAsText", "{\"a\": {\"int\": \"1\"}}"},
                                           CorruptCase{"FloatAsText", "{\"a\": {\"float\": \"fast\"}}"},
                                           CorruptCase{"FloatNull", "{\"a\": {\"float\": null}}"},
                                           CorruptCase{"StringAsNumber", "{\"a\": {\"string\": 5}}"},
                                           CorruptCase{"UnknownType", "{\"a\": {\"bool\": true}}"},
                                           CorruptCase{"Binary", "\x89PNG\r\n\x1a\n\xff\xfe"}),
                         fakes::NameFromPrint());

TEST_F(KeyValueStoreTest, WhatCannotBeASettingsFileIsSetAsideUnread) {
  const struct {
    const char* label;
    std::function<void(const std::filesystem::path&)> plant;
    const char* reason;
  } cases[] = {
      {"a file over the size cap",
       [](const std::filesystem::path& p) {
         // Well-formed JSON whose string alone is as long as the cap, so the braces and quotes
         // around it take the file over. Only the size is wrong.
         WriteFile(p, "{\"a\": {\"string\": \"" + std::string(KeyValueStore::kMaxFileBytes, 'x') + "\"}}");
       },
       "larger than"},
      {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "it is a FIFO"},
      {"a link to an endless device",
       [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }, "it is a device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Removes the file that the last case set aside. The clock stands still, so the next one would
    // otherwise get a name with a number added.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) std::filesystem::remove(entry.path());
    // The log keeps growing over the cases, so each case counts from here.
    const size_t warningsBefore = log.Warnings().size();
    c.plant(File());
    Restart();
    EXPECT_FALSE(KeyValueStore::HasKey("a"));
    ASSERT_EQ(log.Warnings().size(), warningsBefore + 1);
    // Cut to 300 characters so that a failure doesn't print a huge warning.
    EXPECT_NE(log.Warnings().back().find(c.reason), std::string::npos) << log.Warnings().back().substr(0, 300);
    // symlink_status looks at the link itself. A plain exists would follow it to /dev/zero and say
    // nothing about whether the link was moved.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(File())));
    EXPECT_TRUE(std::filesystem::exists(
        std::filesystem::symlink_status(folder / "settings.json.corrupt-20240310-120000")));
  }
}

TEST_F(KeyValueStoreTest, AHugeOrBinaryKeyIsCutAndEscapedInTheWarning) {
  const std::string key = "\x01" + std::string(500000, 'k');  // within the size cap
  // JSON doesn't allow a raw control character in a string, so the file spells the first byte of
  // the key as an escape. The bare 3 has no type, which makes the store reject the file and name
  // the key.
  WriteFile(File(), "{\"\\u0001" + key.substr(1) + "\": 3}");
  EXPECT_FALSE(KeyValueStore::HasKey("a"));
  ASSERT_EQ(log.Warnings().size(), 1u);
  const std::string warning = log.Warnings()[0];
  EXPECT_LT(warning.size(), 1000u);
  EXPECT_NE(warning.find("'\\x01kkk"), std::string::npos) << warning;
  // The full length is still given, 1 + 500000 = 500001 bytes, though only the start of the key is
  // shown.
  EXPECT_NE(warning.find("(" + std::to_string(key.size()) + " bytes)"), std::string::npos) << warning;
}

TEST_F(KeyValueStoreTest, TempFilesLeftByAKilledSaveAreRemovedAtTheNextLoad) {
  WriteFile(folder / "settings.json.tmp-00aa11bb22cc33dd", "cut off");
  WriteFile(folder / "settings.json.tmp", "cut off by an older version");
  // Called only to make the store load, which is when the leftovers are cleared.
  KeyValueStore::HasKey("a");
  EXPECT_FALSE(std::filesystem::exists(folder / "settings.json.tmp-00aa11bb22cc33dd"));
  EXPECT_FALSE(std::filesystem::exists(folder / "settings.json.tmp"));
}

TEST_F(KeyValueStoreTest, ASecondCorruptFileInTheSameSecondGetsItsOwnName) {
  WriteFile(File(), "first");
  KeyValueStore::HasKey("a");
  // Makes the store load again. Without it the next access would use what is in memory and never
  // look at the second file.
  Restart();
  WriteFile(File(), "second");
  KeyValueStore::HasKey("a");
  EXPECT_EQ(ReadFile(folder / "settings.json.corrupt-20240310-120000"), "first");
  // The clock has not moved, so the plain name is taken and the second file gets "-1".
  EXPECT_EQ(ReadFile(folder / "settings.json.corrupt-20240310-120000-1"), "second");
}

// A write cut at each point of the atomic write (as by a crash or power loss) must leave the
// old settings or the new ones, whole.
class KeyValueStoreCutWrite : public KeyValueStoreTest,
                              public ::testing::WithParamInterface<engine::AtomicFile::Step> {};

// A type of its own, so that EXPECT_THROW can't be met by an ordinary error from the save.
struct Crash {};

std::string StepName(engine::AtomicFile::Step step) {
  // Indexed by the enumerator's value, so the names must stay in the order of AtomicFile::Step.
  constexpr const char* kNames[] = {"TempOpened", "HalfWritten", "Written", "Synced", "Renamed"};
  return kNames[static_cast<int>(step)];
}

TEST_P(KeyValueStoreCutWrite, LeavesTheOldOrTheNewFileWhole) {
  KeyValueStore::SetInt("level", 1);
  KeyValueStore::SetString("name", "old");
  ASSERT_TRUE(KeyValueStore::Save());

  KeyValueStore::SetInt("level", 2);
  // Far longer than the old value, so a file that mixed old and new bytes would not load as
  // either.
  KeyValueStore::SetString("name", std::string(5000, 'n'));
  const engine::AtomicFile::Step cut = GetParam();
  // Throws at the chosen step only, so the steps before it have really been done.
  engine::AtomicFile::SetStepHook([cut](engine::AtomicFile::Step step) {
    if (step == cut) throw Crash{};
  });
  EXPECT_THROW(KeyValueStore::Save(), Crash);
  // Must go before the save further down, which would be cut at the same step otherwise.
  engine::AtomicFile::SetStepHook(nullptr);

  Restart();
  // At Renamed the new file is already in place, so the new values are expected: level 2. At the
  // four earlier steps the old file is still the one under the real name, so level is 1.
  const bool renamed = cut == engine::AtomicFile::Step::Renamed;
  EXPECT_EQ(KeyValueStore::GetInt("level"), renamed ? 2 : 1);
  EXPECT_EQ(KeyValueStore::GetString("name"), renamed ? std::string(5000, 'n') : "old");
  EXPECT_TRUE(log.Warnings().empty()) << log.Warnings()[0];

  // A temp file left by the cut does not stop the next save.
  KeyValueStore::SetInt("level", 3);
  ASSERT_TRUE(KeyValueStore::Save());
  Restart();
  EXPECT_EQ(KeyValueStore::GetInt("level"), 3);
}

INSTANTIATE_TEST_SUITE_P(Steps, KeyValueStoreCutWrite,
                         ::testing::Values(engine::AtomicFile::Step::TempOpened, engine::AtomicFile::Step::HalfWritten,
                                           engine::AtomicFile::Step::Written, engine::AtomicFile::Step::Synced,
                                           engine::AtomicFile::Step::Renamed),
                         [](const auto& info) { return StepName(info.param); });

TEST_F(KeyValueStoreTest, AFailedSaveKeepsTheOldFileAndTheValuesInMemory) {
  KeyValueStore::SetInt("level", 1);
  ASSERT_TRUE(KeyValueStore::Save());
  // The change makes a save necessary and gives memory and file different values, 2 and 1.
  KeyValueStore::SetInt("level", 2);
  {
    // The disk is full only inside this block, so the later save can succeed.
    const fakes::FullDisk full;
    EXPECT_FALSE(KeyValueStore::Save());
  }
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find(File().string()), std::string::npos) << log.Warnings()[0];
  EXPECT_NE(log.Warnings()[0].find("the previous file is kept"), std::string::npos) << log.Warnings()[0];
  // The failed save must not fall back to the 1 still in the file.
  EXPECT_EQ(KeyValueStore::GetInt("level"), 2);

  ASSERT_TRUE(KeyValueStore::Save()) << "still unsaved changes must be written by the next save";
  // Memory held 2 all along; only a fresh load shows that it reached the file.
  Restart();
  EXPECT_EQ(KeyValueStore::GetInt("level"), 2);
}

}  // namespace
