// The store's records between the game and the reference serializer: a store played here is
// read there with every field right, and a store written there plays on here. Also the store's
// own content files, which these runs use.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/Assets.h"
#include "fakes/InteropProgram.h"
#include "framework/Data/Persistence.h"
#include "framework/Data/StoreText.h"
#include "store/StoreFixture.h"

namespace {

using vantry::Commons::Data::Persistence;
using vantry::Commons::Data::Text;
using vantry::Commons::Store::SystemTypes::StoreSystemParameterHolder;
namespace fs = std::filesystem;

// Runs the store against the real save file and a separate reader and writer of the same format. A
// run goes through the fixture's Start, changes the store, lets the pending save reach the file,
// then compares the program's dump with the entries held in memory and with literal text. Tests
// that need the shipped products call UseGameContent before Start, because Start hands the store
// whatever settings points at by then.
class StoreInterop : public testing_support::StoreFixture {
 protected:
  // The game's store settings from the content files.
  void UseGameContent() {
    // The asset root comes first, since the settings path below is relative to it.
    engine::Assets::SetRoot(PALOMIR_ASSETS_DIR);
    holder = StoreSystemParameterHolder::Load("settings/Store/StoreSystemParameters");
    // This shared_ptr points at the settings inside the holder but shares ownership of the holder,
    // so the settings stay valid as long as either pointer lives.
    settings = std::shared_ptr<vantry::Commons::Store::SystemTypes::Settings>(holder, holder->GetSettings());
  }
  std::shared_ptr<StoreSystemParameterHolder> holder;
};

TEST_F(StoreInterop, TheGameContentLoadsAndPassesItsChecks) {
  UseGameContent();
  auto* catalogue = settings->DataHolder();
  ASSERT_NE(catalogue, nullptr);
  EXPECT_EQ(catalogue->ProductClassCount(), 2);
  for (int productClass : {0, 1}) {
    for (int subclass : {0, 1}) EXPECT_FALSE(catalogue->GetProductNamesOfClass(productClass, subclass).empty());
  }
  EXPECT_TRUE(catalogue->DoesProductExist("Default_Rider"));
  EXPECT_TRUE(catalogue->DoesProductExist("Default_Stick"));
}

TEST_F(StoreInterop, AStorePlayedHereReadsThereWithEveryFieldRight) {
  if (!fakes::InteropProgramAvailable()) GTEST_SKIP() << "mono or the interop program is not built";
  Start();
  store->StorePersistence()->SetActiveProduct("Default_Rider", 0);
  store->StorePersistence()->SetActiveProduct("Default_Stick", 1);
  Frames(40);  // the record check owns the defaults
  Bank().AddSoftCurrency(500);
  // The first false lets the unlock count towards the rider price, which gives the count of 1
  // checked below. The second leaves no claim pending, so unclamedProducts stays empty. No coins
  // are taken, so the bank keeps its 500.
  store->UnlockSkin("Rider_A", "ChestRoom", false, false);
  store->ActivateProductRequest("Rider_A", false);
  // One rewarded video of the three needed: the rider stays locked and the file holds level 1 for
  // it.
  store->ProcessRvClaimAttemptFor("Rider_Gold");
  ads.Finish(true);
  // The save waits for the end of a frame. Without this one the file would lack the changes made
  // since the record check.
  Frames();

  const fs::path file = Persistence::FilePath();
  const fakes::ProgramRun dump = fakes::RunInteropProgram("dump " + file.string());
  ASSERT_EQ(dump.status, 0) << dump.out;
  // The two sides are compared in full first. The literal text below then pins the values, so that
  // both agreeing on a wrong one still fails. Its list figures follow from three adds to an empty
  // list: size 3, version 3 and a first capacity of 4.
  EXPECT_EQ(dump.out, palomir::test::StoreText(Persistence::Instance().Entries()));
  const std::string expected =
      "StorePersistence\n"
      "  unlockedProducts list size=3 capacity=4 version=3\n"
      "    \"Default_Rider\"\n"
      "    \"Default_Stick\"\n"
      "    \"Rider_A\"\n"
      "  activeProducts array 2\n"
      "    \"Rider_A\"\n"
      "    \"Default_Stick\"\n"
      "  unclamedProducts list size=0 capacity=0 version=0\n"
      "  currentPartialUnlockProduct null\n"
      "  rvStepUnlockProductLevels array 1\n"
      "    id \"Rider_Gold\" level 1\n";
  EXPECT_NE(dump.out.find(expected), std::string::npos) << dump.out;
  EXPECT_NE(dump.out.find("    productClass 0 unlockedProductCount 1\n"), std::string::npos) << dump.out;
  EXPECT_NE(dump.out.find("entry 10001 int 500\n"), std::string::npos) << dump.out;
}

TEST_F(StoreInterop, AStoreWrittenThereEquipsAndPricesHere) {
  if (!fakes::InteropProgramAvailable()) GTEST_SKIP() << "mono or the interop program is not built";
  const fs::path folder = Persistence::FilePath().parent_path();
  ASSERT_EQ(fakes::RunInteropProgram("write " + folder.string()).status, 0);
  fs::copy_file(folder / "skins.dat", Persistence::FilePath(), fs::copy_options::overwrite_existing);
  // Drops the entries in memory so that the next access reads the copied file. It has to follow
  // the copy and precede Start, or the store would begin with the old entries.
  Persistence::ResetForTests();
  UseGameContent();
  Start();
  auto* record = store->StorePersistence();
  for (const char* name : {"Default_Rider", "Default_Stick", "Rider_Scout", "Stick_Birch", "Rider_Ember"}) {
    EXPECT_TRUE(record->IsUnlocked(name)) << name;
  }
  EXPECT_EQ(store->ActiveProducts(), (std::vector<Text>{"Rider_Scout", "Default_Stick"}));
  EXPECT_EQ(record->CurrentPartialUnlockProduct(), Text("Rider_Moss"));
  EXPECT_EQ(record->GetProductRvPartialUnlockStatus("Rider_Phantom"), 2);
  // Two riders and one stick bought so far: the curves' values at the third and second unlock.
  EXPECT_EQ(store->CurrentUnlockPrice(), 417);
  // The price belongs to the class being shown, so the class changes before the stick price is
  // read.
  store->SetCurrentStoreClass(1);
  EXPECT_EQ(store->CurrentUnlockPrice(), 267);

  // One more stick, equipped, and the file reads back there with it.
  store->UnlockSkin("Stick_Lime", "ChestRoom", false, false);
  store->ActivateProductRequest("Stick_Lime", false);
  // Writes the save at once instead of running a frame, so the dump below sees the new stick.
  store->FlushPendingSave();
  const fakes::ProgramRun dump = fakes::RunInteropProgram("dump " + Persistence::FilePath().string());
  ASSERT_EQ(dump.status, 0) << dump.out;
  EXPECT_EQ(dump.out, palomir::test::StoreText(Persistence::Instance().Entries()));
  EXPECT_NE(dump.out.find("  activeProducts array 2\n    \"Rider_Scout\"\n    \"Stick_Lime\"\n"), std::string::npos) << dump.out;
  EXPECT_NE(dump.out.find("    productClass 1 unlockedProductCount 2\n"), std::string::npos) << dump.out;
}

}  // namespace
