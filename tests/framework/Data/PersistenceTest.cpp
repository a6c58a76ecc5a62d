// The persistence store: defaults on a first start, records changed in place, whole-file saves
// that survive a kill at any point, pause saves, and unreadable files kept aside.
#include "framework/Data/Persistence.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/platform/Trace.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/platform/AtomicFile.h"
#include "fakes/CuttingSaveFileWriter.h"
#include "fakes/FullDisk.h"
#include "fakes/LogCapture.h"
#include "fakes/TempDataFolder.h"
#include "framework/Data/Nrbf/HostileFiles.h"
#include "framework/Data/Nrbf/NrbfFormat.h"
#include "framework/Data/Nrbf/StoreWriter.h"
#include "framework/Data/PersistenceController.h"
#include "framework/Data/PersistenceData.h"
#include "framework/Data/StoreScenarios.h"
#include "framework/Data/StoreText.h"

namespace {

using namespace vantry::Commons::Data;
using namespace vantry::Commons::Data::SaveRecords;
using vantry::ProjectInitializer::Data::PersistenceData;
using fakes::CuttingSaveFileWriter;
using fakes::ProcessKilled;
using palomir::test::StoreText;
namespace fs = std::filesystem;

// A missing file and an empty one both give an empty vector, so a test that cares about the
// difference also checks fs::exists. The copy is skipped for an empty vector, whose data() may be
// null.
std::vector<std::byte> ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<char> chars((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<std::byte> bytes(chars.size());
  if (!chars.empty()) std::memcpy(bytes.data(), chars.data(), chars.size());
  return bytes;
}

// Writes in place with trunc, bypassing the store's own writer, so a test can plant whatever bytes
// it likes at the save path.
void WriteFile(const fs::path& path, std::span<const std::byte> bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The store is one object for the whole process, and so are its file writer and the step hook.
// Each test gets its own folder_ and log_, while SetUp and TearDown clear the shared state around
// it.
class PersistenceTest : public ::testing::Test {
 protected:
  // The members are constructed before SetUp runs, so the temporary folder is in place when a test
  // first calls Instance, which is what loads the file.
  void SetUp() override {
    Persistence::ResetForTests();
  }
  // This also runs after a failed ASSERT has left the test early. Without it, a cutting writer or
  // a throwing hook would stay set and break the saves of the next test.
  void TearDown() override {
    Persistence::ResetForTests();
    Persistence::SetFileWriterForTests(nullptr);
    engine::AtomicFile::SetStepHook(nullptr);
  }

  // A new run of the game: the next use of the store loads the file again.
  static Persistence& Restart() {
    // The reset drops the store in memory without saving it, so changes made since the last
    // completed save are gone, just as after a kill. Use the returned reference from here on, not
    // one taken before the restart.
    Persistence::ResetForTests();
    return Persistence::Instance();
  }
  fs::path SavePath() const { return folder_.Path() / "playerData.dat"; }
  // Matches the prefix only, since the rest of the name differs from copy to copy. Directory order
  // is unspecified, so callers rely on the count, or on kept[0] once the count is known to be 1.
  // Copies named with "wrongtype-" are not included.
  std::vector<fs::path> KeptFiles() const {
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(folder_.Path())) {
      if (entry.path().filename().string().starts_with("playerData.dat.unreadable-")) kept.push_back(entry.path());
    }
    return kept;
  }

  fakes::TempDataFolder folder_;
  fakes::LogCapture log_;
};

// GetData puts the default it returns into the store, which is why the next save holds values that
// no SetData ever wrote.
TEST_F(PersistenceTest, FirstStartGivesEveryDefaultAndTheNextSaveKeepsThem) {
  constexpr int32_t kStartingCoins = 250;
  Persistence& store = Persistence::Instance();
  EXPECT_EQ(store.Entries().Count(), 0);
  EXPECT_EQ(store.GetData(PersistenceData::LevelIndex, 0), 0);
  EXPECT_EQ(store.GetData(PersistenceData::SoftCurrency, kStartingCoins), kStartingCoins);
  EXPECT_EQ(store.GetData(PersistenceData::Player, "PlayerDefault"), "PlayerDefault");
  EXPECT_EQ(store.GetData(PersistenceData::SoundEffectsMuteState, false), false);
  EXPECT_EQ(store.GetData(PersistenceData::LevelEndBestDistance, 0.0f), 0.0f);
  // The results are ignored on purpose: these calls are made so that the four record defaults
  // enter the store before its text is taken.
  store.GetData(PersistenceData::PowerUpPersistence, std::make_shared<PowerUpPersistence>());
  store.GetData(PersistenceData::StorePersistence, std::make_shared<StorePersistence>());
  store.GetData(PersistenceData::ProductClassUnlockPersistence, std::make_shared<ProductClassUnlockPersistence>());
  store.GetData(PersistenceData::DailyLoginRewardPersistence, std::make_shared<DailyLoginRewardPersistence>());
  // Taken after the last GetData, so it holds every default. StoreText also prints the version and
  // hash size, so the comparison below fails if a save or a load changes those.
  const std::string before = StoreText(store.Entries());
  store.Save();

  Persistence& reloaded = Restart();
  EXPECT_EQ(StoreText(reloaded.Entries()), before);
  // The stored values win over any default from now on.
  EXPECT_EQ(reloaded.GetData(PersistenceData::SoftCurrency, 9999), kStartingCoins);
  EXPECT_EQ(reloaded.GetData(PersistenceData::Player, std::string("Other")), "PlayerDefault");
  EXPECT_TRUE(log_.Warnings().empty());
}

// The store keeps the same shared_ptr that GetData returns, so writing through it changes what
// Save writes. A GetData that handed out a copy of the record would lose all of these changes.
TEST_F(PersistenceTest, RecordChangedAfterGetDataIsSavedWithoutSetData) {
  auto store = Persistence::Instance().GetData(PersistenceData::StorePersistence, std::make_shared<StorePersistence>());
  auto login = Persistence::Instance().GetData(PersistenceData::DailyLoginRewardPersistence,
                                               std::make_shared<DailyLoginRewardPersistence>());
  // The list is an optional, so emplace has to create it before Add can be called. The claim
  // states array below needs the same.
  store->unlockedProducts.emplace().Add("Skin_Gold");
  store->currentPartialUnlockProduct = "Skin_Blue";
  login->totalUniqueLoginDays = 3;
  login->dailyRewardClaimStatesArray.emplace().push_back(std::make_shared<DailyLoginRewardClaimStates>(
      DailyLoginRewardClaimStates{true, false}));
  Persistence::Instance().Save();

  Persistence& reloaded = Restart();
  auto readStore = reloaded.GetData(PersistenceData::StorePersistence, std::make_shared<StorePersistence>());
  auto readLogin = reloaded.GetData(PersistenceData::DailyLoginRewardPersistence,
                                    std::make_shared<DailyLoginRewardPersistence>());
  // ASSERT rather than EXPECT, because the next line dereferences the optional, which is undefined
  // when it is empty.
  ASSERT_TRUE(readStore->unlockedProducts.has_value());
  EXPECT_EQ(readStore->unlockedProducts->Items(), std::vector<Text>{"Skin_Gold"});
  EXPECT_EQ(readStore->currentPartialUnlockProduct, Text("Skin_Blue"));
  EXPECT_EQ(readLogin->totalUniqueLoginDays, 3);
  EXPECT_TRUE(readLogin->dailyRewardClaimStatesArray->at(0)->hasFreeRewardBeenClaimed);
}

// Guards against a save that overwrites the old file without cutting it to the new length, which
// would leave the tail of the larger store behind the smaller one.
TEST_F(PersistenceTest, SmallerStoreSavedOverALargerFileLoadsBackExactly) {
  const std::vector<std::byte> large = Nrbf::StoreWriter::Write(palomir::test::BuildScenario("realistic"));
  WriteFile(SavePath(), large);
  Persistence& store = Persistence::Instance();
  // The nine entries are the ids that the "realistic" scenario sets. The check proves the planted
  // file was really loaded before its three largest kinds of record are replaced by empty ones.
  ASSERT_EQ(store.Entries().Count(), 9);
  store.SetData(PersistenceData::StorePersistence, std::make_shared<StorePersistence>());
  store.SetData(PersistenceData::PowerUpPersistence, std::make_shared<PowerUpPersistence>());
  store.SetData(PersistenceData::DailyLoginRewardPersistence, std::make_shared<DailyLoginRewardPersistence>());
  const std::string smaller = StoreText(store.Entries());
  store.Save();

  EXPECT_LT(fs::file_size(SavePath()), large.size());
  // The bytes must equal a fresh serialization of the store, so neither leftover nor missing bytes
  // can pass, even where the loader would tolerate them.
  EXPECT_EQ(ReadFile(SavePath()), Nrbf::StoreWriter::Write(store.Entries()));
  EXPECT_EQ(StoreText(Restart().Entries()), smaller);
}

// The controller turns the pause broadcast into a save: true writes, false does not. The fixture
// leaves the engine alone, so the test resets it at both ends to keep its GameObject out of other
// tests.
TEST_F(PersistenceTest, PausingTwiceWritesTwiceAndResumingWritesNothing) {
  engine::ResetEngineForTests();
  engine::GameObject::Create("Persistence")->AddComponent<PersistenceController>();
  // Built without an offset, this writer lets the saves through and serves as a counter.
  auto writer = std::make_shared<CuttingSaveFileWriter>();
  Persistence::SetFileWriterForTests(writer);
  Persistence::Instance().SetData(PersistenceData::LevelIndex, 4);
  engine::Loop::BroadcastAppPaused(true);
  EXPECT_EQ(writer->Saves(), 1);
  engine::Loop::BroadcastAppPaused(false);
  EXPECT_EQ(writer->Saves(), 1);
  Persistence::Instance().SetData(PersistenceData::LevelIndex, 5);
  engine::Loop::BroadcastAppPaused(true);
  EXPECT_EQ(writer->Saves(), 2);
  engine::ResetEngineForTests();
  EXPECT_EQ(Persistence::Instance().GetData(PersistenceData::LevelIndex, 0), 5);
}

// The controller is the first user of the store here, so it receives the load error. It logs the
// error instead of letting it out of AddComponent.
TEST_F(PersistenceTest, ControllerCreatedOverAnUnreadableFileLogsTheErrorAndLeavesAnEmptyStore) {
  engine::ResetEngineForTests();
  // The file must be there before the component is added, because adding it is what loads the
  // store.
  WriteFile(SavePath(), palomir::test::HostileFiles().front().bytes);
  engine::GameObject::Create("Persistence")->AddComponent<PersistenceController>();
  const std::vector<fakes::LogCapture::Line>& lines = log_.Lines();
  const bool logged = std::any_of(lines.begin(), lines.end(), [](const fakes::LogCapture::Line& line) {
    return line.level == engine::LogLevel::Error && line.text.find("PersistenceController") != std::string::npos;
  });
  EXPECT_TRUE(logged);
  // Does not throw, as the load error has already gone to the controller. This is the second use
  // of the store, which finds it empty.
  EXPECT_EQ(Persistence::Instance().Entries().Count(), 0);
  EXPECT_EQ(KeptFiles().size(), 1u);
  engine::ResetEngineForTests();
}

// Replays the same run once for each cut offset and restarts after it. The reloaded text must be
// exactly the old store or exactly the new one, never a mix or an empty store.
TEST_F(PersistenceTest, KillAtAnyPointOfASaveLeavesTheOldStoreOrTheNewOne) {
  const std::vector<std::byte> oldBytes = Nrbf::StoreWriter::Write(palomir::test::BuildScenario("primitives"));
  const PersistenceEntries changes = palomir::test::BuildScenario("full");
  // One run of the game: start from the old file, change the store, save through the writer.
  auto run = [&](std::shared_ptr<SaveFileWriter> writer) -> Persistence& {
    WriteFile(SavePath(), oldBytes);
    Persistence& store = Restart();
    for (const auto& [id, value] : changes.Entries()) store.SetData(id, value);
    Persistence::SetFileWriterForTests(std::move(writer));
    return store;
  };
  const std::string oldText = StoreText(palomir::test::BuildScenario("primitives"));
  // This run is never saved. It supplies the text and the serialized size of the changed store,
  // from which the cut offsets and the expected result are worked out.
  Persistence& completed = run(nullptr);
  const std::string newText = StoreText(completed.Entries());
  const size_t newSize = Nrbf::StoreWriter::Write(completed.Entries()).size();

  // Offsets through the temporary file (its start closely, then spread), the moment before
  // the rename, and a completed save.
  std::vector<size_t> cuts;
  // Steps by 1 up to offset 64 and by 13 after it: 62, 63, 64, 77, 90 and so on. The start of the
  // file is covered byte by byte without a full save and reload for each later byte.
  for (size_t cut = 0; cut < newSize; cut += cut < 64 ? 1 : 13) cuts.push_back(cut);
  // The three edges: one byte short of a full temporary file, a full one that is not yet renamed,
  // and an offset past the end that is never reached, so that save completes.
  for (size_t cut : {newSize - 1, newSize, newSize + 1}) cuts.push_back(cut);
  for (size_t cut : cuts) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    Persistence& store = run(std::make_shared<CuttingSaveFileWriter>(cut));
    if (cut <= newSize) {
      EXPECT_THROW(store.Save(), ProcessKilled);
    } else {
      store.Save();
    }
    // The cutting writer has to go before the restart, so that the new run works with the real
    // one.
    Persistence::SetFileWriterForTests(nullptr);
    ASSERT_EQ(StoreText(Restart().Entries()), cut <= newSize ? oldText : newText);
  }
  // No cut may leave a damaged file at the save path, so not one of these restarts sets a file
  // aside or logs a warning.
  EXPECT_TRUE(KeptFiles().empty());
  EXPECT_TRUE(log_.Warnings().empty());
}

// The same promise as above, checked on AtomicFile itself. The hook throws at one chosen step,
// which stops the save there as a kill would.
TEST_F(PersistenceTest, KillAtEachStepOfTheRealWriterLeavesTheOldStoreOrTheNewOne) {
  using Step = engine::AtomicFile::Step;
  const std::vector<std::byte> oldBytes = Nrbf::StoreWriter::Write(palomir::test::BuildScenario("primitives"));
  const std::string oldText = StoreText(palomir::test::BuildScenario("primitives"));
  for (Step killAt : {Step::TempOpened, Step::HalfWritten, Step::Written, Step::Synced, Step::Renamed}) {
    SCOPED_TRACE("killed at step " + std::to_string(static_cast<int>(killAt)));
    WriteFile(SavePath(), oldBytes);
    Persistence& store = Restart();
    store.SetData(PersistenceData::LevelIndex, 99);
    const std::string newText = StoreText(store.Entries());
    engine::AtomicFile::SetStepHook([killAt](Step step) {
      if (step == killAt) throw ProcessKilled();
    });
    // Save throws at Renamed too, although the new file is already in place by then. That is why
    // the expected text below changes for that step alone.
    EXPECT_THROW(store.Save(), ProcessKilled);
    engine::AtomicFile::SetStepHook(nullptr);
    EXPECT_EQ(StoreText(Restart().Entries()), killAt == Step::Renamed ? newText : oldText);
  }
}

// An ordinary write error, unlike a kill, leaves the program running: the caller gets the
// exception, the file keeps its old bytes, and the store remembers the failure.
TEST_F(PersistenceTest, FailedWriteReachesTheCallerAndKeepsTheOldFile) {
  Persistence::Instance().SetData(PersistenceData::LevelIndex, 1);
  Persistence::Instance().Save();
  const std::vector<std::byte> before = ReadFile(SavePath());
  Persistence::Instance().SetData(PersistenceData::LevelIndex, 2);
  {
    // The disk is full only until the end of this block, so the Save further down can succeed.
    const fakes::FullDisk full;
    EXPECT_THROW(Persistence::Instance().Save(), std::runtime_error);
  }
  EXPECT_EQ(ReadFile(SavePath()), before);
  EXPECT_TRUE(Persistence::Instance().LastSaveFailed());
  // Nothing has changed since the failed attempt, so the value 2 is still in memory to be written.
  // The successful save clears the failure flag.
  Persistence::Instance().Save();
  EXPECT_FALSE(Persistence::Instance().LastSaveFailed());
}

// A temporary file left from a killed save must not block or corrupt the next save.
TEST_F(PersistenceTest, SaveAfterAnInterruptedOneReplacesItsLeftoverTemporaryFile) {
  Persistence::Instance().SetData(PersistenceData::LevelIndex, 1);
  Persistence::SetFileWriterForTests(std::make_shared<CuttingSaveFileWriter>(40));
  EXPECT_THROW(Persistence::Instance().Save(), ProcessKilled);
  Persistence::SetFileWriterForTests(nullptr);
  // Confirms the starting point: without a leftover here, the check after the second save would
  // pass for nothing.
  ASSERT_TRUE(fs::exists(CuttingSaveFileWriter::TemporaryPath(SavePath())));

  // The first save never reached the rename, so this run starts with no save file and only the
  // leftover beside it.
  Restart().SetData(PersistenceData::LevelIndex, 2);
  Persistence::Instance().Save();
  EXPECT_FALSE(fs::exists(CuttingSaveFileWriter::TemporaryPath(SavePath())));
  EXPECT_EQ(Restart().GetData(PersistenceData::LevelIndex, 0), 2);
}

// An unreadable file is moved, not copied or deleted: its bytes survive under a new name, the save
// path becomes free, and later saves leave the kept file alone.
TEST_F(PersistenceTest, UnreadableFileIsKeptAsideWithAWarningAndTheStoreStartsEmpty) {
  std::vector<palomir::test::HostileFile> files = palomir::test::HostileFiles();
  const std::vector<std::byte> good = Nrbf::StoreWriter::Write(palomir::test::BuildScenario("full"));
  files.push_back({"truncated store", {good.begin(), good.begin() + good.size() / 2}, "past the end of the file"});
  std::vector<std::byte> flipped = good;
  // The xor toggles one bit worth 64. The byte was 4, so it becomes 68, the number that the
  // expected message below names.
  flipped[0x11] ^= std::byte{0x40};  // the root's record type
  files.push_back({"bit-flipped store", flipped, "unexpected record type 68"});

  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    // Clears the copy kept in the previous round so that exactly one is expected again. The log is
    // not cleared, hence the warning count taken on the next line.
    for (const fs::path& kept : KeptFiles()) fs::remove(kept);
    const size_t warningsBefore = log_.Warnings().size();
    WriteFile(SavePath(), file.bytes);
    Persistence::ResetForTests();

    // The error reaches the first caller only; the store is then empty and works.
    EXPECT_THROW(
        {
          try {
            Persistence::Instance();
          } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find(file.error), std::string::npos) << error.what();
            throw;
          }
        },
        std::exception);
    Persistence& store = Persistence::Instance();
    EXPECT_EQ(store.Entries().Count(), 0);

    const std::vector<fs::path> kept = KeptFiles();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadFile(kept[0]), file.bytes);
    EXPECT_FALSE(fs::exists(SavePath()));
    const std::vector<std::string> warnings = log_.Warnings();
    ASSERT_EQ(warnings.size(), warningsBefore + 1);
    EXPECT_NE(warnings.back().find(kept[0].string()), std::string::npos) << warnings.back();

    store.SetData(PersistenceData::LevelIndex, 7);
    store.Save();
    EXPECT_EQ(ReadFile(kept[0]), file.bytes);
    EXPECT_EQ(Restart().GetData(PersistenceData::LevelIndex, 0), 7);
  }
}

// The type and size have to be checked before any read. Opening a FIFO with no writer blocks, and
// reading /dev/zero never reaches an end, so a failure here may show as a hung test.
TEST_F(PersistenceTest, WhatIsNotARegularFileAtTheSavePathIsSetAsideUnread) {
  const struct {
    const char* label;
    std::function<void(const fs::path&)> plant;
    const char* error;
  } cases[] = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "it is a FIFO"},
      {"a link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "it is a device"},
      {"a file over the size cap",
       [](const fs::path& p) {
         std::ofstream(p).put('x');
         // One byte over the limit, the smallest size that must be refused. The file is grown by
         // resizing, so its content need not be written out.
         fs::resize_file(p, Nrbf::NrbfLimits::kMaxFileBytes + 1);
       },
       "larger than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    for (const fs::path& kept : KeptFiles()) fs::remove(kept);
    c.plant(SavePath());
    Persistence::ResetForTests();
    try {
      Persistence::Instance();
      ADD_FAILURE() << "the store loaded";
    } catch (const std::exception& error) {
      EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
    }
    EXPECT_EQ(Persistence::Instance().Entries().Count(), 0);
    EXPECT_EQ(KeptFiles().size(), 1u);
    // symlink_status looks at the entry itself and does not follow a link, so even a link with a
    // missing target would count as still present.
    EXPECT_FALSE(fs::exists(fs::symlink_status(SavePath())));
  }
}

// Here the file itself can be read and only some ids hold the wrong type. Those ids are dropped,
// the rest is kept, and the file is copied aside while the original stays in place until the next
// save.
TEST_F(PersistenceTest, KnownIdsOfTheWrongTypeStartOverFromTheirDefaultsAfterTheFileIsKept) {
  const struct {
    const char* label;
    std::vector<std::pair<int32_t, PersistenceValue>> wrong;
    const char* warning;
  } cases[] = {
      {"level index as a text", {{PersistenceData::LevelIndex, std::string("4")}},
       "id 10000 (LevelIndex) holds a string, not an int"},
      {"level index as null", {{PersistenceData::LevelIndex, PersistenceValue{}}},
       "id 10000 (LevelIndex) holds a null, not an int"},
      {"coins as a float", {{PersistenceData::SoftCurrency, 12.5f}}, "id 10001 (SoftCurrency) holds a float, not an int"},
      {"rider template as an int", {{PersistenceData::Player, 3}}, "id 10002 (Player) holds an int, not a string"},
      {"store record as a bool", {{PersistenceData::StorePersistence, true}},
       "id 200 (StorePersistence) holds a bool, not a StorePersistence"},
      {"best distance as another record",
       {{PersistenceData::LevelEndBestDistance, std::make_shared<PowerUpPersistence>()}},
       "id 101 (LevelEndBestDistance) holds a PowerUpPersistence, not a float"},
      {"two at once", {{PersistenceData::LevelIndex, 1.0f}, {PersistenceData::SoundEffectsMuteState, 1}},
       "id 2 (SoundEffectsMuteState) holds an int, not a bool"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Clears everything, not just the copies, because each round also leaves a saved store behind.
    for (const auto& entry : fs::directory_iterator(folder_.Path())) fs::remove(entry.path());
    PersistenceEntries file;
    file.Set(PersistenceData::SoftCurrency, 300);
    file.Set(PersistenceData::Player, std::string("PlayerGold"));
    file.Set(7, std::string("an id the game does not know keeps whatever it holds"));
    // Set last, so a wrong value replaces a sound one under the same id: in the coins case 300
    // becomes 12.5.
    for (const auto& [id, value] : c.wrong) file.Set(id, value);
    const std::vector<std::byte> bytes = Nrbf::StoreWriter::Write(file);
    WriteFile(SavePath(), bytes);
    const size_t warningsBefore = log_.Warnings().size();

    Persistence& store = Restart();
    // One warning per load, not per id: the case with two wrong ids also adds just one.
    ASSERT_EQ(log_.Warnings().size(), warningsBefore + 1);
    const std::string warning = log_.Warnings().back();
    EXPECT_NE(warning.find(c.warning), std::string::npos) << warning;
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(folder_.Path())) {
      if (entry.path().filename().string().starts_with("playerData.dat.wrongtype-")) copies.push_back(entry.path());
    }
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(warning.find(copies[0].string()), std::string::npos) << warning;
    EXPECT_EQ(ReadFile(copies[0]), bytes);
    EXPECT_EQ(ReadFile(SavePath()), bytes) << "the file itself changes only at the next save";

    // Has to come before the GetData calls below, since those put defaults under the missing ids
    // and Find would then succeed.
    for (const auto& [id, value] : c.wrong) EXPECT_EQ(store.Entries().Find(id), nullptr) << "id " << id;
    // Every reader gets its default for a reset id and the file's value for the others.
    EXPECT_EQ(store.GetData(PersistenceData::LevelIndex, 0), 0);
    EXPECT_EQ(store.GetData(PersistenceData::SoundEffectsMuteState, false), false);
    EXPECT_NE(store.GetData(PersistenceData::StorePersistence, std::make_shared<StorePersistence>()), nullptr);
    // In the coins case the stored 300 was replaced by a float and reset, so the reader gets its
    // default of 250. In the other cases the file's 300 wins.
    if (c.wrong.front().first != PersistenceData::SoftCurrency) {
      EXPECT_EQ(store.GetData(PersistenceData::SoftCurrency, 250), 300);
    } else {
      EXPECT_EQ(store.GetData(PersistenceData::SoftCurrency, 250), 250);
    }
    EXPECT_EQ(store.GetData(7, std::string()), "an id the game does not know keeps whatever it holds");
    store.Save();
    EXPECT_TRUE(Restart().Entries().Count() > 0);
    // The save wrote the store without the wrong values, so loading it again adds no second
    // warning.
    EXPECT_EQ(log_.Warnings().size(), warningsBefore + 1) << "the saved store is sound";
  }
}

// Nothing is saved after the kill, so the start alone must remove the leftover.
TEST_F(PersistenceTest, TempFileLeftByAKillDuringASaveIsRemovedAtTheNextStart) {
  Persistence::Instance().SetData(PersistenceData::LevelIndex, 1);
  engine::AtomicFile::SetStepHook([](engine::AtomicFile::Step step) {
    if (step == engine::AtomicFile::Step::HalfWritten) throw ProcessKilled();
  });
  EXPECT_THROW(Persistence::Instance().Save(), ProcessKilled);
  engine::AtomicFile::SetStepHook(nullptr);
  // Lists the folder anew at each call, so the same lambda serves before and after the restart.
  const auto temps = [this] {
    size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder_.Path())) {
      count += entry.path().filename().string().starts_with("playerData.dat.tmp") ? 1 : 0;
    }
    return count;
  };
  ASSERT_EQ(temps(), 1u);
  Restart();
  EXPECT_EQ(temps(), 0u);
}

TEST_F(PersistenceTest, FailedSaveLeavesATraceLineAndSaysWhetherAnEarlierSaveIsKept) {
  const struct {
    const char* label;
    bool earlier;
    const char* outcome;
  } cases[] = {
      {"with an earlier save", true, "the previous file is kept"},
      {"the first save", false, "there is no earlier file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Both cases begin without a save file, and removing one that is not there is no error. Only
    // the first case then makes an earlier save.
    fs::remove(SavePath());
    Persistence& store = Restart();
    store.SetData(PersistenceData::LevelIndex, 1);
    if (c.earlier) store.Save();
    std::vector<std::string> lines;
    engine::Trace::SetEnabled(true);
    // Set after the optional first save, so the one line expected below comes from the failed
    // save. The sink holds a reference to lines and is removed before that vector goes out of
    // scope.
    engine::Trace::SetSink([&lines](std::string_view category, std::string_view text) {
      if (category == "save") lines.emplace_back(text);
    });
    // Stays empty if Save does not throw, and then both searches in it fail.
    std::string error;
    {
      const fakes::FullDisk full;
      try {
        store.Save();
      } catch (const std::runtime_error& e) {
        error = e.what();
      }
    }
    engine::Trace::SetSink(nullptr);
    engine::Trace::SetEnabled(false);
    EXPECT_NE(error.find(SavePath().string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.outcome), std::string::npos) << error;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("failed " + SavePath().string())) << lines[0];
    EXPECT_NE(lines[0].find(c.outcome), std::string::npos) << lines[0];
  }
}

// The two runs follow each other at once. A kept name built only from the time in seconds would
// repeat, and the second file would replace the first.
TEST_F(PersistenceTest, TwoUnreadableFilesInOneSecondAreBothKept) {
  for (int run = 0; run < 2; ++run) {
    WriteFile(SavePath(), palomir::test::HostileFiles().front().bytes);
    Persistence::ResetForTests();
    EXPECT_ANY_THROW(Persistence::Instance());
  }
  EXPECT_EQ(KeptFiles().size(), 2u);
}

// A mismatch in a running program throws and changes nothing, unlike a mismatch found while
// loading, which resets the id. There is no conversion either: an int asked for as a float is an
// error.
TEST_F(PersistenceTest, ValueAskedWithAnotherTypeThanStoredIsAnError) {
  Persistence& store = Persistence::Instance();
  store.SetData(PersistenceData::LevelIndex, 3);
  store.SetData(PersistenceData::Player, std::string("PlayerDefault"));
  store.SetData(PersistenceData::StorePersistence, std::make_shared<StorePersistence>());
  EXPECT_THROW(store.GetData(PersistenceData::LevelIndex, 0.0f), PersistenceTypeError);
  EXPECT_THROW(store.GetData(PersistenceData::LevelIndex, std::string()), PersistenceTypeError);
  EXPECT_THROW(store.GetData(PersistenceData::Player, 0), PersistenceTypeError);
  EXPECT_THROW(store.GetData(PersistenceData::StorePersistence, std::make_shared<PowerUpPersistence>()),
               PersistenceTypeError);
  EXPECT_EQ(store.GetData(PersistenceData::LevelIndex, 0), 3);
}

// The three lines come in order: the first load finds no file, the save names the path and size,
// and the restart reports one entry. The sink must be set before the first Instance call or the
// first line is missed.
TEST_F(PersistenceTest, TraceNamesEachLoadAndEachSaveWithItsSize) {
  std::vector<std::string> lines;
  engine::Trace::SetEnabled(true);
  engine::Trace::SetSink([&lines](std::string_view category, std::string_view text) {
    if (category == "save") lines.emplace_back(text);
  });
  Persistence::Instance().SetData(PersistenceData::LevelIndex, 2);
  Persistence::Instance().Save();
  Restart();
  engine::Trace::SetSink(nullptr);
  engine::Trace::SetEnabled(false);

  const std::string size = std::to_string(fs::file_size(SavePath()));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("no file"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(SavePath().string()), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find(size + " bytes"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("1 entries"), std::string::npos) << lines[2];
}

}  // namespace
