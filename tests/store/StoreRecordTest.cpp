// The store record's behaviour over the saved shape, and its round trip through the save file.
#include <gtest/gtest.h>

#include "fakes/GameFixture.h"
#include "framework/Data/Persistence.h"
#include "framework/Utility/FrameworkError.h"
#include "store/Data/StoreRecord.h"

namespace {

using vantry::Commons::Data::Persistence;
using vantry::Commons::Data::Text;
using vantry::Commons::Store::Data::StorePersistence;
using vantry::Commons::Store::Data::StoreRecord;
using vantry::Commons::Utility::FrameworkError;

TEST(StoreRecord, ClaimsProgressAndUnlocksBehaveAsTheStoreReadsThem) {
  StoreRecord record(StoreRecord::NewShape(2), 2);
  int saves = 0;
  auto token = StoreRecord::OnSaveRequest.Subscribe([&] { ++saves; });
  EXPECT_EQ(record.IsUnclaimed("A"), std::nullopt);  // locked: no claim state
  record.AddToUnlockedProducts("A", true);
  record.AddToUnlockedProducts("A", false);  // a second entry; membership is what counts
  EXPECT_EQ(record.UnlockedSkins(), (std::vector<std::string>{"A", "A"}));
  EXPECT_EQ(record.IsUnclaimed("A"), true);
  record.ClaimProduct("A");
  EXPECT_EQ(record.IsUnclaimed("A"), false);
  try {
    record.ClaimProduct("A");
    FAIL();
  } catch (const FrameworkError& e) {
    EXPECT_STREQ(e.what(), "Cannot claim skin as it is not unclamed. Name: A");
  }
  EXPECT_EQ(saves, 3);

  EXPECT_EQ(record.GetProductRvPartialUnlockStatus("B"), -1);  // never watched: -1, not 0
  record.ElevateProductRvPartialUnlockStatus("B");
  record.ElevateProductRvPartialUnlockStatus("B");
  EXPECT_EQ(record.GetProductRvPartialUnlockStatus("B"), 2);
  EXPECT_EQ(saves, 3);  // progress leaves the save to the caller
  StoreRecord::OnSaveRequest.Unsubscribe(token);
}

TEST(StoreRecord, TheActiveArrayOnlyEverGrows) {
  // A record read from the file knows no class count; asking beyond its array keeps the entries.
  auto shape = std::make_shared<StorePersistence>();
  shape->activeProducts = std::vector<Text>{"R", "S", "X"};
  StoreRecord record(shape, 0);
  EXPECT_EQ(record.GetActiveSkin(4), std::nullopt);
  EXPECT_EQ(record.ActiveProducts(), (std::vector<Text>{"R", "S", "X", std::nullopt, std::nullopt}));
  // A short array from an older file is widened to the class count when read.
  auto short_ = std::make_shared<StorePersistence>();
  short_->activeProducts = std::vector<Text>{"R"};
  StoreRecord widened(short_, 2);
  EXPECT_EQ(widened.ActiveProducts(), (std::vector<Text>{"R", std::nullopt}));
  widened.SetActiveProduct("T", 3);
  EXPECT_EQ(widened.ActiveProducts(), (std::vector<Text>{"R", std::nullopt, std::nullopt, "T"}));
}

TEST(StoreRecord, ProgressReadFromTheFileKeepsTheLastLevelOfADuplicatedId) {
  auto shape = std::make_shared<StorePersistence>();
  shape->rvStepUnlockProductLevels = std::vector<StorePersistence::ProductUnlockLevel>{{"A", 1}, {"B", 2}, {"A", 3}};
  StoreRecord record(shape, 2);
  EXPECT_EQ(record.GetProductRvPartialUnlockStatus("A"), 3);
  EXPECT_EQ(record.GetProductRvPartialUnlockStatus("B"), 2);
  // A file without the member (written before it existed) reads as no progress.
  auto old = std::make_shared<StorePersistence>();
  StoreRecord fromOld(old, 2);
  EXPECT_EQ(fromOld.GetProductRvPartialUnlockStatus("A"), -1);
  EXPECT_TRUE(old->rvStepUnlockProductLevels && old->rvStepUnlockProductLevels->empty());
  EXPECT_TRUE(old->unlockedProducts && old->unclamedProducts);
}

class StoreRecordFile : public testing_support::GameFixture {};

TEST_F(StoreRecordFile, ProgressAndEquippedProductsSurviveASaveAndARestart) {
  {
    auto shape = StoreRecord::NewShape(2);
    Persistence::Instance().SetData(200, shape);
    StoreRecord record(shape, 2);
    record.AddToUnlockedProducts("Default_Rider", false);
    record.SetActiveProduct("Default_Rider", 0);
    record.ElevateProductRvPartialUnlockStatus("Gold");
    record.ElevateProductRvPartialUnlockStatus("Silver");
    record.RemoveRvPartialUnlockStatus("Gold");
    record.SetCurrentPartialUnlockProductTo(std::string("Rider_A"));
    Persistence::Instance().Save();
  }
  Persistence::ResetForTests();
  auto shape = Persistence::Instance().GetData<std::shared_ptr<StorePersistence>>(200, nullptr);
  ASSERT_TRUE(shape);
  StoreRecord record(shape, 2);
  EXPECT_TRUE(record.IsUnlocked("Default_Rider"));
  EXPECT_EQ(record.GetActiveSkin(0), Text("Default_Rider"));
  EXPECT_EQ(record.GetActiveSkin(1), std::nullopt);
  EXPECT_EQ(record.GetProductRvPartialUnlockStatus("Gold"), -1);
  EXPECT_EQ(record.GetProductRvPartialUnlockStatus("Silver"), 1);
  EXPECT_EQ(record.CurrentPartialUnlockProduct(), Text("Rider_A"));

  // The last progress entry removed: an empty array in the file, an empty map read back.
  record.RemoveRvPartialUnlockStatus("Silver");
  Persistence::Instance().Save();
  Persistence::ResetForTests();
  auto again = Persistence::Instance().GetData<std::shared_ptr<StorePersistence>>(200, nullptr);
  ASSERT_TRUE(again && again->rvStepUnlockProductLevels);
  EXPECT_TRUE(again->rvStepUnlockProductLevels->empty());
}

}  // namespace
